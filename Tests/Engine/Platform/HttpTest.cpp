/*
 * Sends requests from the engine's client to a server inside the test and checks what reaches the
 * completions, in which order and on which thread. The fixture sets up its routes before it
 * serves: an echo that counts posts, a ten-byte page, redirects and a route that stalls.
 * Completions run on the test's thread as it steps, so bodies and answers can be plain locals,
 * while the post count is atomic because the server's handlers raise it.
 */
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Tests/Engine/Platform/WebTest.h"

namespace vorpa {
namespace {

using httplib::Request;
using httplib::Response;

class HttpTest : public WebTest {
protected:
    HttpTest() {
        web.Post("/echo", [this](const Request& request, Response& response) {
            ++posts;
            response.set_content(request.body, "text/plain");
        });
        web.Get("/page", [](const Request&, Response& response) { response.set_content("0123456789", "text/plain"); });
        web.Get("/go", [](const Request& request, Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        web.Get("/loop", [](const Request&, Response& response) { response.set_redirect("/loop"); });
        web.Get("/stall", stalling()).Post("/stall", stalling());
        serve();
    }

    // The subscription is held in transfer until the transfers are finished, since a dropped one
    // would hear nothing. If no completion has run by then, value() throws and the test fails.
    static HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        const auto transfer = http().send(std::move(request), [&](const HttpResponse& got) { answer = got; });
        finishTransfers();
        return answer.value();
    }

    std::atomic<int> posts = 0;
};

TEST_F(HttpTest, AnswersArriveInAStepAndInOrderPastAStalledOne) {
    std::vector<std::string> bodies;
    const auto note = [&](const HttpResponse& response) { bodies.push_back(response.body); };
    // The length is given because the string would otherwise end at its zero byte; all three bytes
    // must come back.
    const std::string binary("a\0b", 3);
    // The stalled post goes first, so the two answers behind it show that it holds up neither of
    // them.
    const Subscription transfers[]{http().post(url("/stall"), "", note), http().post(url("/echo"), binary, note),
                                   http().get(url("/go?to=/page"), note)};

    // Two of the three can finish, so at most one left is reached with the stall still pending.
    // Waiting delivers nothing by itself: the bodies stay empty until the step.
    ASSERT_TRUE(http().waitUntilAtMost(1, 20));
    EXPECT_THAT(bodies, testing::IsEmpty());
    step(2);
    EXPECT_THAT(bodies, testing::ElementsAre(binary, "0123456789"));
}

TEST_F(HttpTest, ADroppedSubscriptionHearsNothingButItsPostIsSent) {
    const auto never = [](const HttpResponse&) { ADD_FAILURE(); };
    http().post(url("/echo"), "claim", never).cancel();
    http().get(url("/stall"), never).cancel();
    finishTransfers();
    EXPECT_EQ(posts, 1);
}

TEST_F(HttpTest, EveryFailureEndsInTheCompletion) {
    // The file exists, so a request for it fails because of its scheme and not because nothing is
    // there.
    const std::string file = "file://" + packaged.write("secret", "secret").string();
    const HttpRequest requests[]{
        {.url = file},
        {.url = url("/go?to=" + file)},
        {.url = url("/page").substr(std::strlen("http://"))},
        {.url = url("/loop")},
        {.url = url("/missing")},
        {.url = url("/page"), .maxBytes = 9},
        {.url = url("/stall"), .timeout = 0.05},
        {.url = "http://127.0.0.1:1/"},
    };
    for (const HttpRequest& request : requests) {
        const HttpResponse response = fetch(request);
        EXPECT_FALSE(response.succeeded) << request.url;
        EXPECT_EQ(response.body, "") << request.url;
    }
    // The page is ten bytes long: a limit of 9 fails above, and 10 is just enough.
    EXPECT_TRUE(fetch({.url = url("/page"), .maxBytes = 10}).succeeded);
}

TEST_F(HttpTest, ADigestIsMadeOnTheWorkerAndOnlyOfASuccessfulAnswer) {
    std::vector<std::thread::id> digestedOn;
    const auto measure = [&](const HttpResponse& response) {
        digestedOn.push_back(std::this_thread::get_id());
        return response.body.size();
    };
    std::vector<std::size_t> lengths;
    const auto note = [&](const HttpResponse&, std::size_t length) { lengths.push_back(length); };
    const Subscription transfers[]{http().send<std::size_t>({.url = url("/page")}, measure, note),
                                   http().send<std::size_t>({.url = url("/missing")}, measure, note)};
    finishTransfers();

    // The missing page still ends in note, with a length of 0 that measure did not work out:
    // measure ran once, as the size of digestedOn shows.
    EXPECT_THAT(lengths, testing::ElementsAre(10, 0));
    ASSERT_EQ(digestedOn.size(), 1);
    EXPECT_NE(digestedOn.front(), std::this_thread::get_id());
}

// The proxy named here is a port that should have no server, so a request sent through it would
// fail. Both spellings of no_proxy are cleared, so that neither can be what exempts loopback.
TEST_F(HttpTest, LoopbackIgnoresTheProxy) {
    ::setenv("http_proxy", "http://127.0.0.1:1", 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    EXPECT_TRUE(fetch({.url = url("/page")}).succeeded);
    ::unsetenv("http_proxy");
}

TEST_F(HttpTest, ShuttingDownDoesNotWaitForTransfers) {
    // A client of the test's own, in an optional so that reset() destroys it at the moment being
    // timed.
    std::optional<Http> client(std::in_place);
    const auto transfer = client->post(url("/stall"), "", {});
    // Giving up with one transfer left proves that the stall is still in flight when the client
    // goes.
    EXPECT_FALSE(client->waitUntilAtMost(0, 0.1));

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace vorpa
