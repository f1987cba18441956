#pragma once

#include <string>

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/SharingPopup.h"

namespace vorpa {

/// A small popup that congratulates the player and offers to share the news. A subclass names its text and its entry.
class SharePopup : public SharingPopup {
public:
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

protected:
    enum class Entry {
        Plain,   ///< as its opener says
        Modal,   ///< takes every touch and stays out of a machine's popup queue
        Timed,   ///< dims the screen, takes every touch and closes by itself
        Ticket,  ///< is there at once, lets touches pass and closes by itself
    };

    SharePopup(const ShareText& text, Entry entry) : _text(text), _entry(entry) {}

    /// For the text, and for the figure if the layout has one.
    void setNumber(Chips number);
    /// The machine that the text names.
    void setSlotName(std::string name) { _slotName = std::move(name); }

    ShareText _text;

private:
    SocialShare shareRecord() const override { return record(_text, _number, _slotName); }

    Entry _entry;
    Chips _number = 0;
    std::string _slotName;
    Ref<BasePayoutMoney> _fsBMLabel;
};

}  // namespace vorpa
