/*
 * Turns a path into a small HTML page. `findPage` looks the path up in a fixed table and pours the
 * title and text it finds into one frame that all pages share.
 */
#include "Server/Pages.h"

#include <fmt/format.h>

namespace vorpa::server {
namespace {

struct Page {
    std::string_view path;
    std::string_view title;
    std::string_view text;
};

constexpr Page kPages[]{
    {kStorePage, "Store Page", "This is where you would update and rate the game. You have the latest version."},
    {kCommunityPage, "Community Page", "This is where you would follow the game's news. Thank you for liking us!"},
    {"/qna_a.php", "Support Center", "You are playing on the practice server: nothing here costs or pays real money."},
    {"/clicker/share_clicker.php", "Bonus Chips", "This is where a friend would collect the chips that you shared."},
};

// A format string: {0} is the title, used twice, and {1} the text. Both go in without escaping, so
// the table must hold valid HTML, and a literal brace here would have to be doubled.
constexpr std::string_view kFrame = R"(<!doctype html>
<html lang="en">
<meta charset="utf-8">
<title>{0} - Vorpa Corvel Slots</title>
<body style="margin: 20vh auto; max-width: 34em; background: #1d0b38; color: #fff; font: 20px sans-serif">
<h1 style="color: #ffd45e">{0}</h1>
<p>{1}</p>
</body>
</html>
)";

}  // namespace

std::optional<std::string> findPage(std::string_view path) {
    for (const Page& page : kPages) {
        if (page.path == path) return fmt::format(kFrame, page.title, page.text);
    }
    return std::nullopt;
}

}  // namespace vorpa::server
