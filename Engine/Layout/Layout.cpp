#include "Engine/Layout/Layout.h"

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Layout/LayoutReader.h"

namespace vorpa {

Ref<Node> LayoutRegistry::make(std::string_view className) const {
    const auto found = _loaders.find(className);
    return found != _loaders.end() ? found->second() : nullptr;
}

LayoutRegistry& layoutRegistry() {
    return director().service<LayoutRegistry>();
}

Ref<Node> readLayout(std::string_view path) {
    return LayoutReader{}.read(path);
}

void detail::warnOfWrongRoot(std::string_view path) {
    logging::warn("the root of the layout \"{}\" is not of the class that the code expects", path);
}

}  // namespace vorpa
