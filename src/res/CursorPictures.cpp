// Tool and hover cursors. Every cursor is a small pointing mark at its hot spot and a miniature
// of the tool below and to the right of it. Dark strokes carry a white rim so that the cursor
// stays visible over dark shapes as well as over the white canvas.
#include <cstddef>

// Adjacent string literals, ordinary and raw, are joined at compile time into one SVG text per
// cursor, and the table pairs each text with a name. SVG paints in document order, so a row starts
// with the opening tag and a pointing mark, and puts a white rim ahead of the strokes it
// surrounds. The macros are just pieces of text; the table and its count are what other code can
// link to. SVG32 leaves its tag open, so a row must end with the closing svg tag. Width and height
// match the viewBox, which makes one coordinate unit one pixel at natural size.
#define SVG32                                                                                      \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
#define SVG24                                                                                      \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"

// An arrow whose tip covers pixel (0, 0): the hot spot of the shape tools and the move cursor.
#define ARROW_AT_ORIGIN                                                                            \
    "<path d=\"M0 0 V16.5 L4.2 12.8 L6.9 18.7 L9.5 17.5 L6.9 11.7 H12.3 Z\" fill=\"#FFFFFF\" "     \
    "stroke=\"#FFFFFF\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>"                          \
    "<path d=\"M0 0 V16.5 L4.2 12.8 L6.9 18.7 L9.5 17.5 L6.9 11.7 H12.3 Z\" fill=\"#263238\"/>"

// A cross centred on pixel (5, 5), the hot spot of the other tools.
#define CROSS_AT_5                                                                                 \
    "<path d=\"M5.5 0.5 V10.5 M0.5 5.5 H10.5\" stroke=\"#FFFFFF\" stroke-width=\"3.5\" "           \
    "stroke-linecap=\"square\"/>"                                                                  \
    "<path d=\"M5.5 0 V11 M0 5.5 H11\" stroke=\"#263238\" stroke-width=\"1.25\"/>"

// Draws a miniature outline twice: a wide white rim, then the slate line and the fill.
#define RIM "fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"4.5\" stroke-linejoin=\"round\""
// INK goes after RIM on the same outline, or the rim would cover it. Both strokes are centred on
// the outline, so (4.5 - 2) / 2 = 1.25 units of white stay visible outside the slate line. For the
// circle at 22 with radius 7.5, the rim reaches 22 + 7.5 + 2.25 = 31.75, just inside the 32
// canvas. INK sets no fill, so the element gives its own; RIM already has one, and a second fill
// beside it would repeat an attribute, which XML forbids. Neither macro starts with a space, so
// the text before it must end with one.
#define INK "stroke=\"#263238\" stroke-width=\"2\" stroke-linejoin=\"round\""

// A row is a name and its SVG text, with no field for the hot spot: moving a mark means changing
// the hot spot wherever it is set. Macros aren't expanded inside a raw string, so a row closes the
// literal before RIM or INK and opens another after it. The keyword extern is needed because a
// const array at namespace scope is otherwise private to its source file in C++. Rows that group
// several strokes write their own widths instead of using RIM, as cursor-move does with 4 under
// 1.5. In cursor-pointer the finger starts at 0.75 with a 1.5 stroke, so its outline touches y =
// 0.
extern const char* const kCursorPictures[][2] = {
    {"cursor-circle", SVG32 ARROW_AT_ORIGIN R"svg(
<circle cx="22" cy="22" r="7.5" )svg" RIM R"svg(/>
<circle cx="22" cy="22" r="7.5" fill="#4DD0E1" )svg" INK R"svg(/>
</svg>)svg"},
    {"cursor-rectangle", SVG32 ARROW_AT_ORIGIN R"svg(
<rect x="14" y="16" width="16" height="12" )svg" RIM R"svg(/>
<rect x="14" y="16" width="16" height="12" fill="#4DD0E1" )svg" INK R"svg(/>
</svg>)svg"},
    {"cursor-hexagon", SVG32 ARROW_AT_ORIGIN R"svg(
<path d="M22 14 L28.9 18 V26 L22 30 L15.1 26 V18 Z" )svg" RIM R"svg(/>
<path d="M22 14 L28.9 18 V26 L22 30 L15.1 26 V18 Z" fill="#4DD0E1" )svg" INK R"svg(/>
</svg>)svg"},
    {"cursor-roundrect", SVG32 ARROW_AT_ORIGIN R"svg(
<rect x="14" y="16" width="16" height="12" rx="4" )svg" RIM R"svg(/>
<rect x="14" y="16" width="16" height="12" rx="4" fill="#4DD0E1" )svg" INK R"svg(/>
</svg>)svg"},
    {"cursor-move", SVG32 ARROW_AT_ORIGIN R"svg(
<g stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" fill="#FFFFFF">
<path d="M21.5 15 V28 M15 21.5 H28"/>
<path d="M21.5 12.5 L18.5 16 H24.5 Z M21.5 30.5 L18.5 27 H24.5 Z M12.5 21.5 L16 18.5 V24.5 Z M30.5 21.5 L27 18.5 V24.5 Z"/>
</g>
<g stroke="#263238" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round" fill="#263238">
<path d="M21.5 15 V28 M15 21.5 H28"/>
<path d="M21.5 12.5 L18.5 16 H24.5 Z M21.5 30.5 L18.5 27 H24.5 Z M12.5 21.5 L16 18.5 V24.5 Z M30.5 21.5 L27 18.5 V24.5 Z"/>
</g>
</svg>)svg"},
    {"cursor-flathex", SVG32 CROSS_AT_5 R"svg(
<path d="M13 21 L17 14.1 H25 L29 21 L25 27.9 H17 Z" )svg" RIM R"svg(/>
<path d="M13 21 L17 14.1 H25 L29 21 L25 27.9 H17 Z" fill="#4DD0E1" )svg" INK R"svg(/>
</svg>)svg"},
    {"cursor-delete", SVG32 CROSS_AT_5 R"svg(
<g stroke="#FFFFFF" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round" fill="none">
<path d="M15.5 18 L16.5 29 H26.5 L27.5 18 Z"/><path d="M13.5 17 H29.5"/><path d="M18.5 17 V14 H24.5 V17"/>
</g>
<path d="M15.5 18 L16.5 29 H26.5 L27.5 18 Z" fill="#EF5350" )svg" INK R"svg(/>
<path d="M19.5 20.5 V26.5 M23.5 20.5 V26.5" stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round"/>
<path d="M13.5 17 H29.5" stroke="#263238" stroke-width="2" stroke-linecap="round"/>
<path d="M18.5 17 V14 H24.5 V17" fill="none" )svg" INK R"svg(/>
</svg>)svg"},
    {"cursor-hand", SVG32 CROSS_AT_5 R"svg(
<g transform="translate(10.5 11) scale(0.66)">
<g fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5">
<rect x="9.8" y="6" width="4.4" height="13" rx="2.2"/>
<rect x="14.3" y="3.5" width="4.4" height="15" rx="2.2"/>
<rect x="18.8" y="5" width="4.4" height="14" rx="2.2"/>
<rect x="23.3" y="9" width="4.2" height="11" rx="2.1"/>
<path d="M11 22 L6 15.5" stroke-width="9" stroke-linecap="round"/>
<path d="M9.8 15 V21 C9.8 26 13 29 18 29 C23.5 29 27.5 26 27.5 20.5 V15"/>
</g>
<g fill="#FFFFFF" stroke="#263238" stroke-width="2">
<rect x="9.8" y="6" width="4.4" height="13" rx="2.2"/>
<rect x="14.3" y="3.5" width="4.4" height="15" rx="2.2"/>
<rect x="18.8" y="5" width="4.4" height="14" rx="2.2"/>
<rect x="23.3" y="9" width="4.2" height="11" rx="2.1"/>
</g>
<path d="M11 22 L6 15.5" stroke="#263238" stroke-width="6.6" stroke-linecap="round"/>
<path d="M11 22 L6 15.5" stroke="#FFFFFF" stroke-width="4.4" stroke-linecap="round"/>
<path d="M9.8 15 V21 C9.8 26 13 29 18 29 C23.5 29 27.5 26 27.5 20.5 V15" fill="#FFFFFF" stroke="#263238" stroke-width="2"/>
<rect x="10.8" y="14" width="15.7" height="6" fill="#FFFFFF"/>
<path d="M8.5 19 L11.5 23" stroke="#FFFFFF" stroke-width="3"/>
</g>
</svg>)svg"},
    {"cursor-link", SVG32 CROSS_AT_5 R"svg(
<g transform="rotate(-45 21.5 21.5)" fill="none">
<rect x="11.5" y="18.5" width="11" height="6" rx="3" stroke="#FFFFFF" stroke-width="5"/>
<rect x="19.5" y="18.5" width="11" height="6" rx="3" stroke="#FFFFFF" stroke-width="5"/>
<rect x="11.5" y="18.5" width="11" height="6" rx="3" stroke="#1565C0" stroke-width="2.25"/>
<rect x="19.5" y="18.5" width="11" height="6" rx="3" stroke="#1E88E5" stroke-width="2.25"/>
<path d="M22.5 21 V22" stroke="#1565C0" stroke-width="2.25"/>
</g>
</svg>)svg"},
    {"cursor-breaklink", SVG32 CROSS_AT_5 R"svg(
<g transform="rotate(-45 21.5 21.5)" fill="none" stroke-linecap="round">
<path d="M18.5 18.5 H14.5 A3 3 0 0 0 14.5 24.5 H18.5 M24.5 18.5 H28.5 A3 3 0 0 1 28.5 24.5 H24.5" stroke="#FFFFFF" stroke-width="5"/>
<path d="M18.5 18.5 H14.5 A3 3 0 0 0 14.5 24.5 H18.5 M24.5 18.5 H28.5 A3 3 0 0 1 28.5 24.5 H24.5" stroke="#1E88E5" stroke-width="2.25"/>
</g>
<path d="M19 19 L16.5 16.5 M24 24 L26.5 26.5 M21.5 17.5 V14.5 M25.5 21.5 H28.5" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>
<path d="M19 19 L16.5 16.5 M24 24 L26.5 26.5 M21.5 17.5 V14.5 M25.5 21.5 H28.5" stroke="#E53935" stroke-width="1.75" stroke-linecap="round"/>
</svg>)svg"},
    {"cursor-addnote", SVG32 CROSS_AT_5 R"svg(
<path d="M12.5 12.5 H21 L25 16.5 V28.5 H12.5 Z" )svg" RIM R"svg(/>
<path d="M12.5 12.5 H21 L25 16.5 V28.5 H12.5 Z" fill="#FFE082" )svg" INK R"svg(/>
<path d="M21 12.5 V16.5 H25 Z" fill="#FFB300" stroke="#263238" stroke-width="1.5" stroke-linejoin="round"/>
<path d="M15.5 18.5 H21 M15.5 22 H19" stroke="#8D6E63" stroke-width="1.5" stroke-linecap="round"/>
<circle cx="25" cy="25" r="5.5" fill="#43A047" stroke="#FFFFFF" stroke-width="1.5"/>
<path d="M25 22 V28 M22 25 H28" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"cursor-erasenote", SVG32 CROSS_AT_5 R"svg(
<path d="M12.5 12.5 H21 L25 16.5 V28.5 H12.5 Z" )svg" RIM R"svg(/>
<path d="M12.5 12.5 H21 L25 16.5 V28.5 H12.5 Z" fill="#FFE082" )svg" INK R"svg(/>
<path d="M21 12.5 V16.5 H25 Z" fill="#FFB300" stroke="#263238" stroke-width="1.5" stroke-linejoin="round"/>
<path d="M15.5 18.5 H21 M15.5 22 H19" stroke="#8D6E63" stroke-width="1.5" stroke-linecap="round"/>
<circle cx="25" cy="25" r="5.5" fill="#E53935" stroke="#FFFFFF" stroke-width="1.5"/>
<path d="M23 23 L27 27 M27 23 L23 27" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    // The tip of the index finger covers pixel (16, 0).
    {"cursor-pointer", SVG32 R"svg(
<g fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round">
<rect x="13.5" y="0.75" width="5" height="17" rx="2.5"/>
<rect x="18.5" y="10" width="4" height="9" rx="2"/>
<rect x="22.5" y="11" width="4" height="9" rx="2"/>
<rect x="26.5" y="13" width="3.5" height="8" rx="1.75"/>
<path d="M13.5 23.5 L8.5 18" stroke-width="7.5" stroke-linecap="round"/>
<path d="M13.5 15 V24 C13.5 28 16 30.5 20.5 30.5 H23 C27 30.5 30 28 30 24 V16"/>
</g>
<g fill="#FFFFFF" stroke="#263238" stroke-width="1.5">
<rect x="13.5" y="0.75" width="5" height="17" rx="2.5"/>
<rect x="18.5" y="10" width="4" height="9" rx="2"/>
<rect x="22.5" y="11" width="4" height="9" rx="2"/>
<rect x="26.5" y="13" width="3.5" height="8" rx="1.75"/>
</g>
<path d="M13.5 23.5 L8.5 18" stroke="#263238" stroke-width="5.5" stroke-linecap="round"/>
<path d="M13.5 23.5 L8.5 18" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>
<path d="M13.5 15 V24 C13.5 28 16 30.5 20.5 30.5 H23 C27 30.5 30 28 30 24 V16" fill="#FFFFFF" stroke="#263238" stroke-width="1.5"/>
<rect x="14.3" y="15" width="14.9" height="5" fill="#FFFFFF"/>
<path d="M12 21.5 L14.5 24.5" stroke="#FFFFFF" stroke-width="2.5"/>
</svg>)svg"},
    // 24 x 24: the two colour tools share it.
    {"cursor-paint", SVG24 CROSS_AT_5 R"svg(
<g transform="translate(7.2 7.6) scale(0.62)">
<g transform="rotate(40 13 14)" stroke-linejoin="round">
<path d="M6 9 L7 21 A2 2 0 0 0 9 23 H17 A2 2 0 0 0 19 21 L20 9 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6"/>
<path d="M8 9 V5 A5 5 0 0 1 18 5 V9" fill="none" stroke="#FFFFFF" stroke-width="5.5"/>
<path d="M6 9 L7 21 A2 2 0 0 0 9 23 H17 A2 2 0 0 0 19 21 L20 9 Z" fill="#FFFFFF" stroke="#263238" stroke-width="2.6"/>
<ellipse cx="13" cy="9" rx="7" ry="2.5" fill="#26C6DA" stroke="#263238" stroke-width="2.4"/>
<path d="M8 9 V5 A5 5 0 0 1 18 5 V9" fill="none" stroke="#263238" stroke-width="2.4"/>
</g>
<path d="M21.5 12 C24 14 26.5 17 26.5 19.5 A2.5 2.5 0 0 1 21.5 19.5 C21.5 17.5 22 15 21.5 12 Z" fill="#26C6DA" stroke="#FFFFFF" stroke-width="4.5" stroke-linejoin="round"/>
<path d="M21.5 12 C24 14 26.5 17 26.5 19.5 A2.5 2.5 0 0 1 21.5 19.5 C21.5 17.5 22 15 21.5 12 Z" fill="#26C6DA" stroke="#263238" stroke-width="2" stroke-linejoin="round"/>
</g>
</svg>)svg"},
};

// The count has to be worked out here, where the initializer gives the array its size: a
// declaration with an empty first bound is an incomplete type, and sizeof can't be applied to it.
// Dividing by the size of a row, which is two pointers, gives rows and not strings: the 14 cursors
// above yield 14, not 28. A new row is counted without further change. The table has no end
// marker, so a loop over it must stop at this number. Both globals are constant-initialized, so
// they can be read even while other globals are being constructed.
extern const std::size_t kCursorPictureCount = sizeof(kCursorPictures) / sizeof(kCursorPictures[0]);
