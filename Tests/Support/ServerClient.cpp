/*
 * Sends requests to a server through libcurl and reads its JSON answers. ServerClient::ask goes
 * through post, which has bodyOf encipher the parameters and httpPost send them. Both HTTP calls
 * end in transfer, which opens a new handle each time. A failed transfer gives an empty answer,
 * which post turns into a null Json.
 */
#include "Tests/Support/ServerClient.h"

#include <memory>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "Wire/Cipher.h"

namespace vorpa {
namespace {

constexpr long kTimeoutSeconds = 30;

// libcurl may call this several times for one body, and takes a return other than the size given
// as a failed write.
std::size_t append(char* data, std::size_t, std::size_t size, void* body) {
    static_cast<std::string*>(body)->append(data, size);
    return size;
}

HttpAnswer transfer(const std::string& url, const std::string* body) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    HttpAnswer answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer.body);
    // libcurl does not copy this text, so the body must outlive the transfer.
    if (body) curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body->c_str());
    // A fresh answer drops whatever part of the body had already arrived.
    if (curl_easy_perform(curl.get()) != CURLE_OK) return {};
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

}  // namespace

HttpAnswer httpGet(const std::string& url) {
    return transfer(url, nullptr);
}

HttpAnswer httpPost(const std::string& url, const std::string& body) {
    return transfer(url, &body);
}

std::int64_t numberOf(const Json& text) {
    EXPECT_TRUE(text.is_string()) << text << " is not decimal text";
    return text.is_string() ? std::stoll(text.get<std::string>()) : 0;
}

std::string ServerClient::bodyOf(std::string_view action, RequestParameters parameters) const {
    // Keys already present are kept by insert, which is how a test overrides the envelope.
    parameters.insert({{"action", std::string(action)},
                       {"local_user_key", localUserKey},
                       {"fb_user_key", socialKey},
                       {"is_local", socialKey.empty() ? "1" : "0"}});
    return "p=" + encipher(joinRequestText(parameters), cipherKey);
}

Json ServerClient::post(std::string_view action, RequestParameters parameters) const {
    const HttpAnswer answer = httpPost(endpoint, bodyOf(action, std::move(parameters)));
    return Json::accept(answer.body) ? Json::parse(answer.body) : Json();
}

Json ServerClient::ask(std::string_view action, RequestParameters parameters) const {
    Json answer = post(action, std::move(parameters));
    EXPECT_TRUE(answer.contains("response")) << '"' << action << "\" was answered with " << answer;
    // On a null answer, operator[] makes an object holding a null "response", so the test goes on
    // after the failed expectation.
    return answer["response"];
}

}  // namespace vorpa
