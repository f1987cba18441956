#pragma once

#include <array>
#include <string_view>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// Answers `onAssignMemberVariable`, a member a call:
///
///     return MemberBinder{name, node}("_title", _title)("_cards", _cards) || Base::onAssignMemberVariable(...);
class MemberBinder {
public:
    MemberBinder(std::string_view name, Node* node) : _name(name), _node(node) {}

    template <class T>
    MemberBinder& operator()(std::string_view name, Ref<T>& member) {
        if (name == _name) assign(member);
        return *this;
    }

    /// Binds `prefix` followed by a number to an element; the first element has the number `first`.
    template <class T, std::size_t N>
    MemberBinder& operator()(std::string_view prefix, std::array<Ref<T>, N>& members, int first = 1) {
        const auto index = static_cast<std::size_t>(numberAfter(prefix) - first);
        if (index < N) assign(members[index]);
        return *this;
    }

    operator bool() const { return _bound; }

private:
    template <class T>
    void assign(Ref<T>& member) {
        member = dynamic_cast<T*>(_node);
        _bound = member != nullptr;
    }
    /// -1 unless the name is `prefix` and a number.
    int numberAfter(std::string_view prefix) const;

    std::string_view _name;
    Node* _node;
    bool _bound = false;
};

/// Answers `onResolveControlSelector`. A handler is a member that takes nothing or the sender, `Node*`:
///
///     return HandlerBinder{this, name}("touchSpin", &GameUI::touchSpin).orElse(Base::onResolveControlSelector(...));
template <class Self>
class HandlerBinder {
public:
    HandlerBinder(Self* self, std::string_view name) : _self(self), _name(name) {}

    template <class Owner>
    HandlerBinder& operator()(std::string_view name, void (Owner::*member)()) {
        if (name == _name) _handler = [self = _self, member](Node*) { (self->*member)(); };
        return *this;
    }

    template <class Owner>
    HandlerBinder& operator()(std::string_view name, void (Owner::*member)(Node*)) {
        if (name == _name) _handler = [self = _self, member](Node* sender) { (self->*member)(sender); };
        return *this;
    }

    Handler orElse(Handler inherited) const { return _handler ? _handler : inherited; }
    operator Handler() const { return _handler; }

private:
    Self* _self;
    std::string_view _name;
    Handler _handler;
};

}  // namespace vorpa
