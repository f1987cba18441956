/*
 * Joins file names to a machine's folder and looks up a symbol's art by its number.
 */
#include "Classes/Games/MachineDescription.h"

#include <iterator>

namespace vorpa {

std::string MachineFolder::operator()(std::string_view file) const {
    std::string path(name);
    return path.append(1, '/').append(file);
}

std::vector<SymbolArt> symbolsIn(std::string_view folder, std::vector<SymbolArt> symbols) {
    for (SymbolArt& art : symbols) {
        for (std::string* file : {&art.picture, &art.layout}) {
            // An empty name must stay empty, as it means that the symbol has no such file; a bare
            // folder would hide that.
            if (!file->empty()) file->insert(0, std::string(folder) + '/');
        }
    }
    return symbols;
}

const SymbolArt* MachineDescription::artOf(rules::Symbol symbol) const {
    return symbol >= 0 && symbol < std::ssize(symbols) ? &symbols[symbol] : nullptr;
}

}  // namespace vorpa
