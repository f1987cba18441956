#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// The classes that layout files may name.
class LayoutRegistry {
public:
    /// The class registered first for a name stays in force.
    template <class T>
    void add(std::string_view className) {
        _loaders.emplace(className, []() -> Ref<Node> { return create<T>(); });
    }

    using Maker = Ref<Node> (*)();

    /// Null for a name that is not registered.
    Maker find(std::string_view className) const;

private:
    std::map<std::string, Maker, std::less<>> _loaders;
};

LayoutRegistry& layoutRegistry();

/// Builds the nodes of a layout file (docs/layouts.md); ".lytb" may be left off. Null, with a warning, if it cannot.
Ref<Node> readLayout(std::string_view path);

namespace detail {
void warnOfWrongRoot(std::string_view path);
}

/// The same for a file whose root is a `T`.
template <class T>
Ref<T> readLayout(std::string_view path) {
    const Ref<Node> root = readLayout(path);
    T* typed = dynamic_cast<T*>(root.get());
    if (root && !typed) detail::warnOfWrongRoot(path);
    return typed;
}

/// Reads a layer into `parent` that plays its `timeline` once and then goes, after calling `ended`; one without that
/// timeline goes at once. The layer while it plays, or null.
Node* playLayerOnce(Node& parent, std::string_view path, std::string_view timeline, std::function<void()> ended = {});

/// Forgets the files read so far: to free memory, or because a package has replaced some.
void purgeLayouts();

}  // namespace vorpa
