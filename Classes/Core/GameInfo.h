#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Core/Countdown.h"
#include "Classes/Core/ServerValue.h"
#include "Classes/Core/Text.h"
#include "Engine/Scene/Node.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class NetworkLayer;

/// What the screens share: a document of the player's data and the server's answers, which is saved to
/// "gameinfo.dat", and plain fields, which start afresh in every run.
class GameInfo {
public:
    GameInfo();

    static GameInfo& getInstance();

    // The document. Numbers are kept as decimal text, and a key that holds null is absent.

    static void set(std::string_view key, std::string_view text);
    template <class Number>
    requires std::is_arithmetic_v<Number>
    static void set(std::string_view key, Number value) { set(key, Std::to_string(value)); }
    static std::string get(std::string_view key) { return getJSON(key).toText(); }
    static int geti(std::string_view key, int fallback = 0) { return getJSON(key).toInt(fallback); }
    static Chips getll(std::string_view key, Chips fallback = 0) { return getJSON(key).toChips(fallback); }
    static double getf(std::string_view key, double fallback = 0) { return getJSON(key).toDouble(fallback); }

    static void setJSON(std::string_view key, const ServerValue& value, bool save = false);
    /// Like `setJSON`, but null leaves the earlier value in place: the way to copy a member of an answer.
    static void setIfPresent(std::string_view key, const ServerValue& value);
    static ServerValue getJSON(std::string_view key);
    /// A copy of the whole document.
    static ServerValue getData();
    /// How many times a value of the document has been stored, so that what is drawn from it can tell when to look
    /// again.
    static std::uint64_t changes() { return getInstance()._changes; }
    /// Copies the player's data, the package versions, the lobby states and the bonus waits out of a whole answer.
    static void setGameInfo(const ServerValue& answer);
    static void saveInfo();

    // The player's record, "userInfo".

    static ServerValue userInfo() { return getJSON("userInfo"); }
    static Chips getBalance() { return userInfo()["balance"].toChips(); }
    static void setBalance(Chips balance);

    // Seconds until each timed bonus. They run down by themselves from when they were stored, and stop at 0.

    static int getVorpaBonusLeftTime() { return leftTime(kVorpaBonusKey); }
    static int getQuickBonusLeftTime() { return leftTime(kQuickBonusKey); }
    static int getWheelOfLuckLeftTime() { return leftTime(kWheelOfLuckKey); }
    static int getRedOrBlueLeftTime() { return leftTime(kRedOrBlueKey); }
    static void setVorpaBonusLeftTime(int seconds) { set(kVorpaBonusKey, seconds); }
    static void setQuickBonusLeftTime(int seconds) { set(kQuickBonusKey, seconds); }
    static void setWheelOfLuckLeftTime(int seconds) { set(kWheelOfLuckKey, seconds); }
    static void setRedOrBlueLeftTime(int seconds) { set(kRedOrBlueKey, seconds); }
    /// The seconds left of the first-purchase offer or the amazing deal, by their keys, which run down the same way.
    static int getOfferLeftTime(std::string_view key) { return leftTime(key); }

    // Who is playing. The device's key is in the key-value store; the other setters save the document.

    static std::string getLocalKey();
    static void setLocalKey(std::string_view key);
    /// Empty for a guest. It is not read back from the file, so every run starts as a guest.
    static std::string getFBKey() { return getInstance()._fbKey; }
    static void setFBKey(std::string_view key);
    static bool isLocal() { return getFBKey().empty(); }

    static std::string getFirstName() { return get("first_name"); }
    static std::string getLastName() { return get("last_name"); }
    static std::string getUserName() { return get("name"); }
    static void setFirstName(std::string_view name) { setAndSave("first_name", name); }
    static void setLastName(std::string_view name) { setAndSave("last_name", name); }
    static void setUserName(std::string_view name) { setAndSave("name", name); }
    static void setUserPicture(std::string_view address) { setAndSave("picture", address); }
    static void setEmail(std::string_view email) { setAndSave("email", email); }

    /// Stores the push-notification switch and tells the host.
    static void setPushState(bool on);

    // Nodes that are on the stage, else null. Whoever stores one clears it when it leaves.

    NetworkLayer* loginScene = nullptr;
    NetworkLayer* lobbyScene = nullptr;
    Node* lobbyBgi = nullptr;
    Node* slotScrollView = nullptr;
    Node* slotScrollLayer = nullptr;
    /// Where the top bar that was built last takes share stickers.
    Ref<Node> stickerPopup;

    int isLiveBuild = 0;  ///< 1 selects the live server; 0 the test server and the test extras
    std::string appVersion;
    bool versionChecked = false;  ///< answers are no longer examined for a demand to update

    bool inLobby = false;
    bool inSlotLobby = false;
    bool inTourneyPopup = false;
    bool slotLeft = false;  ///< a machine is being left for the lobby
    SlotKind currentSlotKind = SlotKind::Lobby;
    int slotNo = 0;  ///< the seat, from 1

    SlotKind downloadSlotKind = SlotKind::NoDownload;
    bool isDownloading = false;

    std::string purchaseProductId;  ///< the product bought last, as JSON text
    int pushGiftId = 0;
    int offerwallPending = 0;
    int offerwallPoints = 0;
    std::vector<std::string> inviteFriendIds;
    bool shopClosePopupShown = false;
    bool dailyStampShown = false;

private:
    static constexpr std::string_view kVorpaBonusKey = "vorpaBonusLeftTime";
    static constexpr std::string_view kQuickBonusKey = "quickBonusLeftTime";
    static constexpr std::string_view kWheelOfLuckKey = "wheelOfLuckLeftTime";
    static constexpr std::string_view kRedOrBlueKey = "redOrBlueLeftTime";
    static constexpr std::string_view kFirstPurchaseKey = "first_purchase";
    static constexpr std::string_view kAmazingDealKey = "amazing_deal";

    struct BonusWait {
        int fullWait;
        Countdown countdown{fullWait};
    };

    static int leftTime(std::string_view key);
    static void setAndSave(std::string_view key, std::string_view text);
    void loadInfo();
    struct KeptMember;
    static const std::vector<KeptMember>& keptMembers();
    /// Gives back the value that it replaces, null for a new key.
    ServerValue store(std::string_view key, const ServerValue& value);

    std::map<std::string, ServerValue, std::less<>> _data;
    std::uint64_t _changes = 0;
    std::map<std::string_view, BonusWait> _bonusWaits;
    std::string _fbKey;
};

}  // namespace vorpa
