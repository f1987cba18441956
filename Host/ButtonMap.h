#pragma once

#include <filesystem>
#include <string>

namespace vorpa {

class Display;

/// Tells a test that plays the real program with a mouse where to click. The file holds a line "layer CLASS" for each
/// shown layer of the scene, front to back, and "button NAME TAG X Y on|off" for each shown button, front to back, at
/// its centre in window units; "off" is a disabled one, such as the lobby's tiles, whose row takes the touches. It is
/// replaced whole, and only when the screen has changed.
class ButtonMap {
public:
    explicit ButtonMap(std::filesystem::path file) : _file(std::move(file)) {}

    void update(const Display& display);

private:
    std::filesystem::path _file;
    std::string _written;
};

}  // namespace vorpa
