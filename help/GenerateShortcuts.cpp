// Writes the keyboard shortcuts help page from the command table, at build time, so that the page
// lists exactly the keys the menus bind. Usage: vorlent_shortcuts OUTPUT.html
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frame/CommandTable.h"

namespace {

// Builds an HTML page as one string and replaces the output file with it only once it is complete.
// The main function walks the menu bar and turns the rows of the command table that have a key
// into table rows, passing keys through KeyText and every cell through Escape. Two fixed lists,
// for the canvas and the find bar, follow in tables of their own. Nothing is written to disk until
// the whole page is in memory.
std::string Escape(const std::string& text)
{
    std::string out;
    // One pass over the input, so the ampersand of an entity just added is not escaped a second
    // time: "a<b" gives "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Upper(std::string s)
{
    // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast to unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "CTRL+Alt-F" as the menus write it becomes "Ctrl+Alt+F": one spelling for every key.
std::string KeyText(const char* key, bool isHint)
{
    // A hint is returned as it stands, because splitting it at "+" and "-" could break up its
    // wording.
    if (isHint)
        return key;
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = key; *p; ++p) {
        // A plus or minus separates only after at least one character of a part; at the start of a
        // part it is the key itself. So "Ctrl++" splits into "Ctrl" and "+", and "Ctrl+-" into
        // "Ctrl" and "-".
        if ((*p == '+' || *p == '-') && !part.empty()) {
            parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    parts.push_back(part);
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The upper-case copy serves the comparisons, so the table may spell a modifier in any
        // case. Words not listed here, such as "F2", keep the table's own spelling; single
        // characters are shown in upper case, "f" as "F".
        const std::string word = Upper(parts[i]);
        std::string shown = parts[i];
        if (word == "CTRL")
            shown = "Ctrl";
        else if (word == "ALT")
            shown = "Alt";
        else if (word == "SHIFT")
            shown = "Shift";
        else if (word == "DEL")
            shown = "Delete";
        else if (word.size() == 1)
            shown = word;
        text += (i ? "+" : "") + shown;
    }
    return text;
}

// Drops the ampersands of a menu title, which mark the mnemonic letter: "&File" becomes "File". It
// has to run before Escape, which would turn them into visible text.
std::string MenuTitle(const char* title)
{
    std::string out;
    for (const char* p = title; *p; ++p)
        if (*p != '&')
            out += *p;
    return out;
}

} // namespace

// Returns 2 for a wrong call and 1 when the page cannot be written, so that a build step can stop
// on either.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.html\n", argv[0]);
        return 2;
    }
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Vorlent: keyboard shortcuts</title>\n"
        "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
        "<nav><a href=\"tutorial.html\">Tutorial</a> <a href=\"howto.html\">How to...</a> "
        "<a href=\"functions.html\">All the functions</a> "
        "<a href=\"shortcuts.html\">Keyboard shortcuts</a></nav>\n"
        "<h1>Keyboard shortcuts</h1>\n"
        "<p>Every key the menus of Vorlent answer to, menu by menu. This page is made from the "
        "menus themselves when Vorlent is built.</p>\n";
    for (size_t m = 0; m < kMenuBarCount; ++m) {
        const MenuSpec& menu = kMenuBar[m];
        std::string rows;
        for (size_t i = 0; i < menu.count; ++i) {
            // An id of zero names no command and is not looked up. Entries without a command or
            // without a first key give no row.
            const CommandRow* item = menu.ids[i] ? FindCommand(menu.ids[i]) : nullptr;
            if (!item || !item->key)
                continue;
            // A second key of the same command is a row of its own, as a reader looks it up.
            for (const char* key : {item->key, item->otherKey})
                if (key)
                    rows += "<tr><td class=\"key\">" + Escape(KeyText(key, item->keyIsHint)) +
                            "</td><td>" + Escape(item->menuLabel) + "</td></tr>\n";
        }
        // A menu in which no command has a key gets neither a heading nor an empty table.
        if (rows.empty())
            continue;
        page += "<h2>" + Escape(MenuTitle(menu.title)) +
                " menu</h2>\n<table>\n"
                "<tr><th>Key</th><th>Command</th></tr>\n" +
                rows + "</table>\n";
    }
    // Keys that belong to no menu item: the canvas and the find bar answer to them themselves.
    // Their cells are marked apart from the menus' keys.
    static const char* const kCanvasKeys[][2] = {
        {"Arrow keys", "Move the selected shapes"},
        {"F2", "Edit the text of the selected shape"},
        {"Tab", "Select the next shape, reading from top to bottom and left to right"},
        {"Shift+Tab", "Select the previous shape"},
        {"Alt+Left, Alt+Right, Alt+Up, Alt+Down", "Select the nearest shape that way"},
        {"Delete", "Delete the selected shapes"},
    };
    static const char* const kFindKeys[][2] = {
        {"Enter, F3", "Go to the next match"},
        {"Shift+Enter, Shift+F3", "Go to the previous match"},
        {"Escape", "Close the find bar, keeping the match selected"},
    };
    // Appends to the page by reference, so the order of the calls is the order on the page. The
    // array arrives as a pointer to its rows, which is why the count is passed along. The title
    // goes in unescaped and must hold no HTML special characters; the cells are escaped.
    auto table = [&](const char* title, const char* const(*keys)[2], size_t count) {
        page += std::string("<h2>") + title +
                "</h2>\n<table>\n<tr><th>Key</th><th>What it does</th></tr>\n";
        for (size_t i = 0; i < count; ++i)
            page += "<tr><td class=\"key own\">" + Escape(keys[i][0]) + "</td><td>" +
                    Escape(keys[i][1]) + "</td></tr>\n";
        page += "</table>\n";
    };
    table("On the model", kCanvasKeys, sizeof kCanvasKeys / sizeof kCanvasKeys[0]);
    table("In the find bar", kFindKeys, sizeof kFindKeys / sizeof kFindKeys[0]);
    page += "</body>\n</html>\n";

    // The page goes to a temporary name beside the target and is renamed at the end, so a write
    // that fails leaves an earlier page as it was.
    const std::string tmp = std::string(argv[1]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << page;
        // Output is buffered, so an error such as a full disk may show only at the flush. A failed
        // open or write leaves the stream in a failed state too, so this one test covers all
        // three. The block then closes the file before the rename.
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
