/*
 * Checks two ways out to the host: addresses passed to an opener, which the test replaces with one
 * that notes what reaches it, and methods offered to a bridge and called by name and signature.
 */
#include "Engine/Platform/Address.h"
#include "Engine/Platform/HostBridge.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {
namespace {

using namespace std::string_view_literals;
using HostCalls = EngineTest;

TEST_F(HostCalls, OnlyWebAndStoreAddressesReachTheOpener) {
    std::vector<std::string> opened;
    director().service<AddressOpener>().open = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    const std::vector<std::string> good{"http://example.com", "HTTPS://example.com/?a=$(id)&b",
                                        "market://details?id=a"};
    for (const std::string& address : good)
        EXPECT_TRUE(openAddress(address));

    expectWarning("refused to open");
    for (const auto address : {""sv, "http://"sv, "http:///etc"sv, "file:///etc/passwd"sv, "javascript:alert(1)"sv,
                               "/bin/sh"sv, "--help"sv, "http://a; rm x"sv, "http://a\nb"sv, "http://a\0b"sv}) {
        EXPECT_FALSE(openAddress(address)) << address;
    }
    EXPECT_EQ(opened, good);
    // In UTF-8 é is two bytes, C3 and A9, and each gets an escape of its own.
    EXPECT_EQ(percentEncode("a-Z_9 &/é"), "a-Z_9%20%26%2F%C3%A9");
}

TEST_F(HostCalls, AMethodIsMissingUnlessNameAndSignatureMatch) {
    constexpr HostMethod<int(int)> kTwice{"twice"};
    hostBridge().offer(kTwice, [](int value) { return 2 * value; });

    EXPECT_EQ(hostBridge().call(kTwice, 4), 8);
    // The name is on offer, but as int(int), so asking for void(int) finds nothing to call.
    EXPECT_FALSE(hostBridge().call(HostMethod<void(int)>{"twice"}, 4));
    hostBridge().withdraw("twice");
    EXPECT_EQ(hostBridge().call(kTwice, 4), std::nullopt);
}

}  // namespace
}  // namespace vorpa
