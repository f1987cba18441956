#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "Classes/Core/NetworkLayer.h"
#include "Classes/Core/ServerValue.h"
#include "Engine/Nodes/ColorLayer.h"

namespace vorpa {

/// The menu of a build that talks to the test server, with which a developer asks the server for the outcome of the
/// next spin. A "Debug Menu" button on the machine opens a list of named outcomes; an outcome's number is its place in
/// the list from 1, sent with every spin as "debug_spin_no" until an answer tells another.
class TestSpinMenu {
public:
    static constexpr int kPanelTag = 100;

    /// Whether the game talks to the test server, and so carries the menu.
    static bool isTestBuild();

    /// Puts the button on `layer`, the machine, and the hidden list on `base`, the machine's base node. The button
    /// opens the list only when `mayOpen` says so; a choice calls `chosen`, which would spin.
    TestSpinMenu(Node& layer, Node& base, std::span<const std::string_view> items, std::function<bool()> mayOpen,
                 std::function<void()> chosen);
    TestSpinMenu(const TestSpinMenu&) = delete;
    TestSpinMenu& operator=(const TestSpinMenu&) = delete;

    int number() const { return _number; }
    void addTo(RequestParams& params) const { params["debug_spin_no"] = _number; }
    void read(const ServerValue& answer) { _number = answer["debug_spin_no"].toInt(_number); }

    bool isOpen() const { return _panel->isVisible(); }
    void toggle() { _panel->setVisible(!isOpen()); }
    void close() { _panel->setVisible(false); }

private:
    ColorLayer* _panel = nullptr;
    int _number = 0;
};

}  // namespace vorpa
