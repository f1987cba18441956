/*
 * Checks the three text formats of the wire: enciphered text, signed receipts and joined request
 * parameters. Each is written and read back, and then damaged or forged input is given to the
 * reader, which must answer with no value rather than with a wrong one.
 */
#include <gmock/gmock.h>

#include "Wire/Cipher.h"
#include "Wire/Receipt.h"
#include "Wire/RequestText.h"

namespace vorpa {
namespace {

TEST(Cipher, RoundTripsAnyTextAsFreshUrlSafeText) {
    const std::string key = randomCipherKey();
    // The text with a zero byte is given its length, since it would otherwise end before its first
    // character.
    for (const std::string& text :
         {std::string(), std::string("a"), std::string("ab"), std::string("\0\xff!@#", 5), std::string(20'000, 'x')}) {
        const std::string sealed = encipher(text, key);
        EXPECT_THAT(sealed, testing::MatchesRegex("[A-Za-z0-9_-]+"));
        // The same text and key give another result each time, so enciphered texts cannot be
        // compared to find out whether their contents are equal.
        EXPECT_NE(sealed, encipher(text, key));
        EXPECT_EQ(decipher(sealed, key), text);
    }
}

// Pins the format with a fixed text. A change made to `encipher` and `decipher` alike would still
// pass the round trip, but fails here.
TEST(Cipher, ReadsWhatAnotherImplementationWrote) {
    EXPECT_EQ(decipher("AAECAwQFBgcICQoLC76AR2u-pzVg9zztDauec97XjdGgXOhbVYqMN27i", std::string(32, 'k')),
              "action!@#login");
}

TEST(Cipher, RejectsAnotherKeyAndEveryAlteration) {
    const std::string key = randomCipherKey();
    const std::string sealed = encipher("action!@#login", key);
    EXPECT_FALSE(decipher(sealed, randomCipherKey()));
    EXPECT_FALSE(decipher(sealed, "short"));
    EXPECT_EQ(encipher("text", "short"), "");
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string altered = sealed;
        // Picks a letter other than the present one, so that each position is really altered.
        altered[i] = altered[i] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(decipher(altered, key)) << "altered at " << i;
        EXPECT_FALSE(decipher(sealed.substr(0, i), key)) << "cut at " << i;
    }
}

TEST(Receipt, IsGenuineOnlyWithItsOwnDataAndKey) {
    const std::string key = randomCipherKey();
    const Receipt sale = newReceipt("chips:small", "17");
    const SignedReceipt signedSale = signReceipt(sale, key);

    EXPECT_EQ(verifyReceipt(signedSale, key), sale);
    EXPECT_NE(newReceipt("chips:small", "17").transactionId, sale.transactionId);
    EXPECT_FALSE(verifyReceipt(signedSale, randomCipherKey()));
    // Here and in the next two lines the signature is that of the real sale, while the product,
    // the part after the "@" or the presence of that part differs.
    EXPECT_FALSE(verifyReceipt({"chips:large:" + sale.transactionId + "@17", signedSale.signature}, key));
    EXPECT_FALSE(verifyReceipt({"chips:small:" + sale.transactionId + "@18", signedSale.signature}, key));
    EXPECT_FALSE(verifyReceipt({"chips:small:" + sale.transactionId, signedSale.signature}, key));
    EXPECT_FALSE(verifyReceipt({signedSale.data, ""}, key));

    // A receipt without its third field is written without the "@" part, and such data must still
    // verify.
    const Receipt earlier{"chips:small", sale.transactionId};
    EXPECT_EQ(signReceipt(earlier, key).data, "chips:small:" + sale.transactionId) << "as receipts were made before";
    EXPECT_EQ(verifyReceipt(signReceipt(earlier, key), key), earlier);
}

TEST(RequestText, KeepsEmptyValuesAndRejectsForgedPairs) {
    // The value "2!@" ends with the first two characters of the separator "!@#", so the split has
    // to find the separator that starts after them.
    const RequestParameters parameters{{"a", ""}, {"b", "2!@"}, {"c", ""}};
    EXPECT_EQ(joinRequestText(parameters), "a!@#!@#b!@#2!@!@#c!@#");
    EXPECT_EQ(splitRequestText("a!@#!@#b!@#2!@!@#c!@#"), parameters);
    // "a" alone and the three parts "a", "1", "b" leave a name without a value, and the last text
    // gives "a" twice.
    for (const char* text : {"", "a", "a!@#1!@#b", "a!@#1!@#a!@#2"}) {
        EXPECT_FALSE(splitRequestText(text)) << text;
    }
}

}  // namespace
}  // namespace vorpa
