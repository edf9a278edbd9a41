// Ribbon button pictures, one per command identifier.
//
// House style, so that a new picture fits in: a 32 grid with 2 pixels of margin; outlines
// #37474F, 2 wide and centred on odd coordinates so that they land on whole pixels at 32 and at
// the 16-pixel size alike; accent #1E88E5; shape fills cyan, soft green and orchid with a light
// top; red #E53935 only for removing, green #43A047 only for adding.
#include <cstddef>

// Opens a picture; the row that uses it must supply the closing tag. This and the macros below are
// plain string literals, so the compiler joins them with their neighbours into one text, and
// nothing is assembled at run time. The viewBox fixes the 32 grid whatever the output size: a
// 2-wide outline centred on x = 3 covers 2 to 4 at 32 pixels and 1 to 2 at 16, a whole pixel in
// both cases. Centred on x = 4 it would cover 1.5 to 2.5 at 16 and blur.
#define SVG32                                                                                      \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"

// The gradients shared by the shape pictures, in the vertical band the shapes occupy.
#define CYAN_FILL                                                                                  \
    "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"3\" x2=\"0\" y2=\"29\" "                         \
    "gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"#8FE8F2\"/>"                 \
    "<stop offset=\"1\" stop-color=\"#1FB8CE\"/></linearGradient></defs>"
// Runs from y 7 to 25, exactly the height of the two rectangles that use it (y 7, height 18), so
// the lightest colour falls on the top edge and the darkest on the bottom one. The coordinates are
// those of the picture's grid, not of the filled shape, so a shape of another height would show
// just part of the range. All three fill macros define the same id "f", which shapes refer to as
// url(#f); use no more than one of them in a picture, or the reference becomes ambiguous.
#define GREEN_FILL                                                                                 \
    "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"7\" x2=\"0\" y2=\"25\" "                         \
    "gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"#C8EBB4\"/>"                 \
    "<stop offset=\"1\" stop-color=\"#6DBB5E\"/></linearGradient></defs>"
// The band from 3 to 29 is the full height of the circle that uses it: centre 16, radius 13.
// CYAN_FILL has the same band, which shows what happens with smaller shapes: the hexagon in
// ribbon-6075 starts at y 17.5, already (17.5 - 3) / 26 = 0.56 of the way down, so it takes on the
// darker half of the gradient. Past y 29 the last colour simply continues.
#define ORCHID_FILL                                                                                \
    "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"3\" x2=\"0\" y2=\"29\" "                         \
    "gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"#EBC4F1\"/>"                 \
    "<stop offset=\"1\" stop-color=\"#AE5CC2\"/></linearGradient></defs>"

// A small floppy in the bottom-right corner marks the "save as ..." family.
#define SAVE_BADGE                                                                                 \
    "<path d=\"M17 16.5 H26 L29 19.5 V29 H17 Z\" fill=\"#1E88E5\" stroke=\"#FFFFFF\" "             \
    "stroke-width=\"3.5\" stroke-linejoin=\"round\"/>"                                             \
    "<path d=\"M17 16.5 H26 L29 19.5 V29 H17 Z\" fill=\"#1E88E5\" stroke=\"#37474F\" "             \
    "stroke-width=\"1.5\" stroke-linejoin=\"round\"/>"                                             \
    "<rect x=\"20\" y=\"17\" width=\"5\" height=\"3.5\" fill=\"#E3F2FD\"/>"                        \
    "<rect x=\"19.5\" y=\"23.5\" width=\"7\" height=\"4.5\" fill=\"#FFFFFF\"/>"

// A sheet of paper with a folded corner, the base of the file pictures.
#define SHEET                                                                                      \
    "<path d=\"M6 3 H19 L25 9 V29 H6 Z\" fill=\"#FFFFFF\" stroke=\"#37474F\" stroke-width=\"2\" "  \
    "stroke-linejoin=\"round\"/>"                                                                  \
    "<path d=\"M19 3 V9 H25 Z\" fill=\"#CFD8DC\" stroke=\"#37474F\" stroke-width=\"2\" "           \
    "stroke-linejoin=\"round\"/>"

// A four-pointed spark: "new".
#define SPARK                                                                                      \
    "<path d=\"M25 1.5 Q25.8 6.2 30.5 7 Q25.8 7.8 25 12.5 Q24.2 7.8 19.5 7 Q24.2 6.2 25 1.5 Z\" "  \
    "fill=\"#FFB300\" stroke=\"#FFFFFF\" stroke-width=\"1\" stroke-linejoin=\"round\"/>"

// The rounded frame of a cluster.
#define CLUSTER_FRAME                                                                              \
    "<rect x=\"3\" y=\"4\" width=\"26\" height=\"24\" rx=\"7\" fill=\"#F6E9F8\" "                  \
    "stroke=\"#8E24AA\" "                                                                          \
    "stroke-width=\"2\"/>"
// The three shapes inside a cluster, kept apart from CLUSTER_FRAME so that they can also go with
// another border: ribbon-6018 puts them on the shared frame, ribbon-6019 on a dashed one of its
// own. They must follow the frame, whose fill would otherwise cover them. The macro opens and
// closes its own group, so the thin dark stroke does not carry over to what comes next. In
// ribbon-6019 the red badge comes last because it spans 19 to 30 in both directions and overlaps
// the right end of the bar, which reaches x 22.
#define CLUSTER_MEMBERS                                                                            \
    "<g stroke=\"#37474F\" stroke-width=\"1.5\" stroke-linejoin=\"round\">"                        \
    "<path d=\"M11 8 L14.9 10.3 V14.7 L11 17 L7.1 14.7 V10.3 Z\" fill=\"#26C6DA\"/>"               \
    "<circle cx=\"21\" cy=\"12.5\" r=\"4\" fill=\"#81C784\"/>"                                     \
    "<rect x=\"12\" y=\"19\" width=\"10\" height=\"5.5\" rx=\"1.5\" fill=\"#BA68C8\"/></g>"

// A pencil from the top right to its point at the bottom left: "edit" and "save as".
#define PENCIL                                                                                     \
    "<g transform=\"rotate(45 20.5 20.5)\" stroke-linejoin=\"round\">"                             \
    "<path d=\"M18 11 H23 V25.5 L20.5 30 L18 25.5 Z\" fill=\"#FFFFFF\" stroke=\"#FFFFFF\" "        \
    "stroke-width=\"3\"/>"                                                                         \
    "<rect x=\"18\" y=\"13.5\" width=\"5\" height=\"12\" fill=\"#FFB300\" stroke=\"#37474F\" "     \
    "stroke-width=\"1.75\"/>"                                                                      \
    "<rect x=\"18\" y=\"11\" width=\"5\" height=\"2.5\" fill=\"#EF9A9A\" stroke=\"#37474F\" "      \
    "stroke-width=\"1.75\"/>"                                                                      \
    "<path d=\"M18 25.5 H23 L20.5 30 Z\" fill=\"#FFE0B2\" stroke=\"#37474F\" "                     \
    "stroke-width=\"1.75\"/></g>"

// Gear teeth computed for 8 teeth, outer radius 6.5, root radius 4.8, centred on the origin.
#define SMALL_GEAR_PATH                                                                            \
    "M0.8 -4.7 1.6 -6.3 3.3 -5.6 2.8 -3.9 3.9 -2.8 5.6 -3.3 6.3 -1.6 4.7 -0.8 4.7 0.8 6.3 1.6 "    \
    "5.6 3.3 3.9 2.8 2.8 3.9 3.3 5.6 1.6 6.3 0.8 4.7 -0.8 4.7 -1.6 6.3 -3.3 5.6 -2.8 3.9 -3.9 "    \
    "2.8 -5.6 3.3 -6.3 1.6 -4.7 0.8 -4.7 -0.8 -6.3 -1.6 -5.6 -3.3 -3.9 -2.8 -2.8 -3.9 -3.3 -5.6 "  \
    "-1.6 -6.3 -0.8 -4.7Z"

// Two links of a chain side by side, turned to the diagonal by the caller.
#define CHAIN                                                                                      \
    "<g fill=\"none\" stroke-width=\"3\">"                                                         \
    "<rect x=\"2.5\" y=\"11.5\" width=\"16\" height=\"9\" rx=\"4.5\" stroke=\"#1565C0\"/>"         \
    "<rect x=\"13.5\" y=\"11.5\" width=\"16\" height=\"9\" rx=\"4.5\" stroke=\"#1E88E5\"/>"        \
    "<path d=\"M18.5 15 V17\" stroke=\"#1565C0\"/></g>"

// The extern matters: a const array at namespace scope is otherwise private to its source file,
// and the lookup could not link to it. In each row the first comma separates name from SVG text;
// the pieces after it have no commas between them, so they join into one string. A macro is
// spliced in by closing the raw string before it and reopening it after. Later elements cover
// earlier ones, which is why ribbon-6088 draws its gear twice: first with a wide white stroke as a
// halo, then with the thin dark outline. Ribbon-6007 is ribbon-6006 mirrored by x -> 32 - x, so
// the arrow tip moves from 3.5 to 28.5.
extern const char* const kRibbonPictures[][2] = {
    // ---- Shapes
    {"ribbon-6002", SVG32 CYAN_FILL R"svg(
<path d="M16 3 L27 9.5 V22.5 L16 29 L5 22.5 V9.5 Z" fill="url(#f)" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M16 5.3 L25 10.6 V13 L16 7.7 L7 13 V10.6 Z" fill="#FFFFFF" opacity="0.35"/>
</svg>)svg"},
    {"ribbon-6003", SVG32 CYAN_FILL R"svg(
<path d="M3 16 L9.5 5 H22.5 L29 16 L22.5 27 H9.5 Z" fill="url(#f)" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M10.6 7 H21.4 L23.2 10 H8.8 Z" fill="#FFFFFF" opacity="0.35"/>
</svg>)svg"},
    {"ribbon-6001", SVG32 GREEN_FILL R"svg(
<rect x="3" y="7" width="26" height="18" fill="url(#f)" stroke="#37474F" stroke-width="2"/>
<rect x="5" y="9" width="22" height="3" fill="#FFFFFF" opacity="0.35"/>
</svg>)svg"},
    {"ribbon-6004", SVG32 GREEN_FILL R"svg(
<rect x="3" y="7" width="26" height="18" rx="6" fill="url(#f)" stroke="#37474F" stroke-width="2"/>
<path d="M8 9 H24 A3 3 0 0 1 26.6 12 H5.4 A3 3 0 0 1 8 9 Z" fill="#FFFFFF" opacity="0.35"/>
</svg>)svg"},
    {"ribbon-6000", SVG32 ORCHID_FILL R"svg(
<circle cx="16" cy="16" r="13" fill="url(#f)" stroke="#37474F" stroke-width="2"/>
<path d="M7.5 11 A10.5 10.5 0 0 1 24.5 11 A12 8 0 0 0 7.5 11 Z" fill="#FFFFFF" opacity="0.4"/>
</svg>)svg"},
    {"ribbon-6005", SVG32 R"svg(
<path d="M5 4 H27 V10 H19.5 V24 H12.5 V10 H5 Z" fill="#37474F"/>
<rect x="5" y="26" width="22" height="3" rx="1.5" fill="#1E88E5"/>
</svg>)svg"},
    {"ribbon-6076", SVG32 R"svg(
<path d="M7 25 L25 7" stroke="#37474F" stroke-width="3" stroke-linecap="round"/>
<circle cx="6.5" cy="25.5" r="3.5" fill="#FFFFFF" stroke="#1E88E5" stroke-width="2"/>
<circle cx="25.5" cy="6.5" r="3.5" fill="#FFFFFF" stroke="#1E88E5" stroke-width="2"/>
</svg>)svg"},

    // ---- Actions
    {"ribbon-5032", SVG32 R"svg(
<rect x="5" y="3" width="16" height="20" rx="2" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<rect x="11" y="9" width="16" height="20" rx="2" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<path d="M15 15 H23 M15 19 H23 M15 23 H20" stroke="#1E88E5" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-5033", SVG32 R"svg(
<rect x="4" y="5" width="19" height="24" rx="2.5" fill="#B0BEC5" stroke="#37474F" stroke-width="2"/>
<rect x="9" y="3" width="9" height="5" rx="1.5" fill="#37474F"/>
<rect x="13" y="12" width="15" height="17" rx="1.5" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<path d="M17 17 H24 M17 21 H24 M17 25 H21" stroke="#1E88E5" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6006", SVG32 R"svg(
<path d="M10 11 H19.5 A7.5 7.5 0 0 1 19.5 26 H11" fill="none" stroke="#1E88E5" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M3.5 11 L11 4.5 V17.5 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6007", SVG32 R"svg(
<g transform="matrix(-1 0 0 1 32 0)">
<path d="M10 11 H19.5 A7.5 7.5 0 0 1 19.5 26 H11" fill="none" stroke="#1E88E5" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M3.5 11 L11 4.5 V17.5 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
</g>
</svg>)svg"},
    {"ribbon-6008", SVG32 R"svg(
<rect x="3" y="3" width="17" height="15" fill="#E3F2FD" stroke="#1E88E5" stroke-width="1.5" stroke-dasharray="3 2"/>
<path d="M11 8 V25 L15 21.2 L17.9 27.6 L20.6 26.4 L17.8 20.2 H23 Z" fill="#37474F" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6009", SVG32 R"svg(
<path d="M7 9 L8.5 28 H23.5 L25 9" fill="#EF5350" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M13 13 V24 M19 13 V24" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>
<path d="M4 8 H28" stroke="#37474F" stroke-width="2.5" stroke-linecap="round"/>
<path d="M12 8 V4.5 H20 V8" fill="none" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6014", SVG32 R"svg(
<g transform="rotate(-45 16 16)">)svg" CHAIN R"svg(</g>
</svg>)svg"},
    {"ribbon-6015", SVG32 R"svg(
<g transform="rotate(-45 16 16)" fill="none" stroke="#1E88E5" stroke-width="3" stroke-linecap="round">
<path d="M12.5 11.5 H7 A4.5 4.5 0 0 0 7 20.5 H12.5"/>
<path d="M19.5 11.5 H25 A4.5 4.5 0 0 1 25 20.5 H19.5"/>
</g>
<path d="M12.5 12.5 L9.5 9.5 M19.5 19.5 L22.5 22.5 M16 11 V7.5 M21 16 H24.5 M11 16 H7.5 M16 21 V24.5" stroke="#E53935" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6016", SVG32 R"svg(
<path d="M5 3 H18 L24 9 V27 H5 Z" fill="#FFE082" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M18 3 V9 H24 Z" fill="#FFB300" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M9 11 H15 M9 15 H19 M9 19 H14" stroke="#8D6E63" stroke-width="2" stroke-linecap="round"/>
<circle cx="23.5" cy="23.5" r="6.5" fill="#43A047" stroke="#FFFFFF" stroke-width="1.5"/>
<path d="M23.5 20 V27 M20 23.5 H27" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6017", SVG32 R"svg(
<path d="M5 3 H18 L24 9 V27 H5 Z" fill="#FFE082" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M18 3 V9 H24 Z" fill="#FFB300" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M9 11 H15 M9 15 H19 M9 19 H14" stroke="#8D6E63" stroke-width="2" stroke-linecap="round"/>
<circle cx="23.5" cy="23.5" r="6.5" fill="#E53935" stroke="#FFFFFF" stroke-width="1.5"/>
<path d="M21 21 L26 26 M26 21 L21 26" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6042", SVG32 CYAN_FILL R"svg(
<path d="M12 3 L21 8.2 V18.8 L12 24 L3 18.8 V8.2 Z" fill="url(#f)" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
)svg" PENCIL R"svg(
</svg>)svg"},

    // ---- Colours
    {"ribbon-6045", SVG32 R"svg(
<g transform="rotate(40 13 14)" stroke-linejoin="round">
<path d="M6 9 L7 21 A2 2 0 0 0 9 23 H17 A2 2 0 0 0 19 21 L20 9 Z" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<ellipse cx="13" cy="9" rx="7" ry="2.5" fill="#26C6DA" stroke="#37474F" stroke-width="2"/>
<path d="M8 9 V5 A5 5 0 0 1 18 5 V9" fill="none" stroke="#37474F" stroke-width="1.75"/>
</g>
<path d="M21.5 12 C24 14 26.5 17 26.5 19.5 A2.5 2.5 0 0 1 21.5 19.5 C21.5 17.5 22 15 21.5 12 Z" fill="#26C6DA" stroke="#37474F" stroke-width="1.5" stroke-linejoin="round"/>
<rect x="4" y="26" width="24" height="4" rx="1" fill="#26C6DA" stroke="#37474F" stroke-width="1.5"/>
</svg>)svg"},
    {"ribbon-6046", SVG32 R"svg(
<path fill-rule="evenodd" d="M13.3 3 H18.7 L26 23 H21.2 L19.6 18.5 H12.4 L10.8 23 H6 Z M13.7 14.5 H18.3 L16 7.8 Z" fill="#37474F"/>
<rect x="4" y="25.5" width="24" height="4.5" rx="1" fill="#E53935" stroke="#37474F" stroke-width="1.5"/>
</svg>)svg"},

    // ---- Cluster
    {"ribbon-6018", SVG32 CLUSTER_FRAME CLUSTER_MEMBERS "</svg>"},
    {"ribbon-6022", SVG32 CLUSTER_FRAME R"svg(
<g fill="#26C6DA" stroke="#37474F" stroke-width="1.5">
<rect x="7.5" y="8.5" width="7" height="6" rx="1.5"/>
<rect x="17.5" y="8.5" width="7" height="6" rx="1.5"/>
<rect x="7.5" y="17.5" width="7" height="6" rx="1.5"/>
</g>
<circle cx="23.5" cy="23.5" r="6" fill="#1E88E5" stroke="#FFFFFF" stroke-width="1.5"/>
<path d="M26.5 22.5 A3.2 3.2 0 1 0 25.1 26.1" fill="none" stroke="#FFFFFF" stroke-width="1.75" stroke-linecap="round"/>
<path d="M24.7 21.2 L27.8 20.5 L27.9 23.7 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="0.8" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6019", SVG32 R"svg(
<rect x="3" y="4" width="26" height="24" rx="7" fill="none" stroke="#8E24AA" stroke-width="2" stroke-dasharray="3.5 2.5"/>
)svg" CLUSTER_MEMBERS R"svg(
<circle cx="24.5" cy="24.5" r="5.5" fill="#E53935" stroke="#FFFFFF" stroke-width="1.5"/>
<path d="M22.5 22.5 L26.5 26.5 M26.5 22.5 L22.5 26.5" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6020", SVG32 R"svg(
<rect x="4" y="4" width="24" height="24" fill="none" stroke="#1E88E5" stroke-width="1.5" stroke-dasharray="3 2"/>
<circle cx="12" cy="12.5" r="5.5" fill="#BA68C8" stroke="#37474F" stroke-width="2"/>
<rect x="14" y="15" width="10" height="9" rx="1" fill="#26C6DA" stroke="#37474F" stroke-width="2"/>
<g fill="#FFFFFF" stroke="#1E88E5" stroke-width="1.5">
<rect x="2" y="2" width="4" height="4"/><rect x="26" y="2" width="4" height="4"/>
<rect x="2" y="26" width="4" height="4"/><rect x="26" y="26" width="4" height="4"/>
</g>
</svg>)svg"},
    {"ribbon-6021", SVG32 R"svg(
<g fill="none" stroke="#1E88E5" stroke-width="1.5" stroke-dasharray="2 1.5">
<rect x="3" y="3" width="13" height="13"/><rect x="16" y="16" width="13" height="13"/>
</g>
<circle cx="9.5" cy="9.5" r="4.5" fill="#BA68C8" stroke="#37474F" stroke-width="2"/>
<rect x="18.5" y="18.5" width="8" height="8" rx="1" fill="#26C6DA" stroke="#37474F" stroke-width="2"/>
<g fill="#FFFFFF" stroke="#1E88E5" stroke-width="1.25">
<rect x="2" y="2" width="3" height="3"/><rect x="14.5" y="14.5" width="3" height="3"/>
<rect x="27" y="27" width="3" height="3"/>
</g>
</svg>)svg"},

    // ---- Connection: a tail shape at the bottom left, a head shape at the top right
    {"ribbon-6074", SVG32 R"svg(
<rect x="3" y="21" width="8" height="8" rx="2" fill="#26C6DA" stroke="#37474F" stroke-width="2"/>
<rect x="21" y="3" width="8" height="8" rx="2" fill="#BA68C8" stroke="#37474F" stroke-width="2"/>
<path d="M11 21 L17 15" stroke="#1E88E5" stroke-width="2.5" stroke-linecap="round"/>
<path d="M20.5 11.5 L18.8 18.2 L13.8 13.2 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6072", SVG32 R"svg(
<rect x="3" y="21" width="8" height="8" rx="2" fill="#26C6DA" stroke="#37474F" stroke-width="2"/>
<rect x="21" y="3" width="8" height="8" rx="2" fill="#BA68C8" stroke="#37474F" stroke-width="2"/>
<path d="M11 25 H15 V7 H16" fill="none" stroke="#1E88E5" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"/>
<path d="M20.5 7 L15.5 3.5 V10.5 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6073", SVG32 R"svg(
<rect x="3" y="21" width="8" height="8" rx="2" fill="#26C6DA" stroke="#37474F" stroke-width="2"/>
<rect x="21" y="3" width="8" height="8" rx="2" fill="#BA68C8" stroke="#37474F" stroke-width="2"/>
<path d="M11 25 C19 25 9 7 16 7" fill="none" stroke="#1E88E5" stroke-width="2.5" stroke-linecap="round"/>
<path d="M20.5 7 L15.5 3.5 V10.5 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
</svg>)svg"},

    // ---- Model page
    {"ribbon-6031", SVG32 SHEET SPARK "</svg>"},
    {"ribbon-6030", SVG32 SHEET R"svg(
<g stroke="#37474F" stroke-width="1.5" stroke-linejoin="round">
<path d="M12 9 L15.5 11 V15 L12 17 L8.5 15 V11 Z" fill="#26C6DA"/>
<circle cx="18.5" cy="19.5" r="3.5" fill="#BA68C8"/>
<rect x="8.5" y="21" width="7" height="5" rx="1" fill="#81C784"/>
</g>
)svg" SPARK "</svg>"},
    {"ribbon-6043", SVG32 R"svg(
<path d="M3 26 V7 H11 L14 10 H25 V26 Z" fill="#FFB300" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M3 26 L8 15 H30 L25 26 Z" fill="#FFD54F" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6044", SVG32 R"svg(
<path d="M3 26 V7 H11 L14 10 H25 V26 Z" fill="#FFB300" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<rect x="9" y="3" width="15" height="17" rx="1" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<path d="M16.5 5.5 L19.5 7.2 V10.8 L16.5 12.5 L13.5 10.8 V7.2 Z" fill="none" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round" stroke-dasharray="2 1"/>
<path d="M3 26 L8 15 H30 L25 26 Z" fill="#FFD54F" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6075", SVG32 R"svg(
<path d="M3 3 H12 L16 7 V20 H3 Z" fill="#FFFFFF" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M6 9 H11 M6 12.5 H13 M6 16 H13" stroke="#90A4AE" stroke-width="1.75" stroke-linecap="round"/>
<path d="M19 8 C22 8 23 10 23 12" fill="none" stroke="#1E88E5" stroke-width="2.5" stroke-linecap="round"/>
<path d="M23 16 L19.5 11.5 H26.5 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
)svg" CYAN_FILL R"svg(
<path d="M23 17.5 L28.2 20.5 V26.5 L23 29.5 L17.8 26.5 V20.5 Z" fill="url(#f)" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6120", SVG32 R"svg(
<path d="M3 3 H12 L16 7 V20 H3 Z" fill="#FFFFFF" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M6 8 H10 M7 8 V16.5 H11 M7 12.5 H11" fill="none" stroke="#90A4AE" stroke-width="1.75" stroke-linecap="round"/>
<path d="M19 8 C22 8 23 10 23 12" fill="none" stroke="#1E88E5" stroke-width="2.5" stroke-linecap="round"/>
<path d="M23 16 L19.5 11.5 H26.5 Z" fill="#1E88E5" stroke="#1E88E5" stroke-width="1.5" stroke-linejoin="round"/>
)svg" CYAN_FILL R"svg(
<path d="M13 22.5 H17.8 M13 22.5 V28.5 H17.8" fill="none" stroke="#37474F" stroke-width="1.5"/>
<path d="M23 17.5 L28.2 20.5 V26.5 L23 29.5 L17.8 26.5 V20.5 Z" fill="url(#f)" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6032", SVG32 R"svg(
<path d="M4 4 H23 L28 9 V28 H4 Z" fill="#1E88E5" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<rect x="9" y="4" width="13" height="8" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<rect x="17" y="6" width="3" height="4" fill="#37474F"/>
<rect x="8" y="17" width="16" height="11" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<path d="M11 21 H21 M11 24.5 H18" stroke="#90A4AE" stroke-width="1.5" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6033", SVG32 R"svg(
<path d="M3 3 H18 L22 7 V22 H3 Z" fill="#1E88E5" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<rect x="7" y="3" width="10" height="6.5" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<rect x="6.5" y="14" width="12" height="8" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
)svg" PENCIL R"svg(
</svg>)svg"},
    {"ribbon-6034", SVG32 R"svg(
<rect x="3" y="4" width="24" height="20" rx="1.5" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<circle cx="10" cy="10.5" r="2.5" fill="#FFB300"/>
<path d="M4 23 L11 15 L15 19 L20 12.5 L26 19.5 V23 Z" fill="#66BB6A"/>
)svg" SAVE_BADGE R"svg(
</svg>)svg"},
    {"ribbon-6041", SVG32 SHEET R"svg(
<path d="M9.5 11 H16 M9.5 15 H21 M9.5 19 H16 M9.5 23 H13" stroke="#90A4AE" stroke-width="2" stroke-linecap="round"/>
)svg" SAVE_BADGE R"svg(
</svg>)svg"},
    {"ribbon-6078", SVG32 R"svg(
<path d="M9 3 V15 A7 7 0 0 0 23 15 V3" fill="none" stroke="#37474F" stroke-width="10"/>
<path d="M9 5 V15 A7 7 0 0 0 23 15 V5" fill="none" stroke="#E53935" stroke-width="6"/>
<path d="M9 5 V9.5 M23 5 V9.5" stroke="#ECEFF1" stroke-width="6"/>
<path d="M9 9.5 V10.5 M23 9.5 V10.5" stroke="#37474F" stroke-width="6"/>
</svg>)svg"},
    {"ribbon-5010", SVG32 R"svg(
<rect x="9" y="3" width="14" height="9" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<rect x="3" y="10" width="26" height="13" rx="3" fill="#78909C" stroke="#37474F" stroke-width="2"/>
<circle cx="25" cy="14" r="1.5" fill="#76FF03"/>
<rect x="9" y="18" width="14" height="11" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<path d="M12 22 H20 M12 25.5 H17" stroke="#1E88E5" stroke-width="1.5" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-5013", SVG32 R"svg(
<rect x="4" y="3" width="16" height="22" rx="1" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
<path d="M7.5 8 H16.5 M7.5 12 H13" stroke="#90A4AE" stroke-width="1.75" stroke-linecap="round"/>
<path d="M24.5 24.5 L29 29" stroke="#37474F" stroke-width="3.5" stroke-linecap="round"/>
<circle cx="19.5" cy="19.5" r="6" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
</svg>)svg"},
    {"ribbon-6088", SVG32 SHEET
     R"svg(
<rect x="9.5" y="7" width="10" height="18" fill="none" stroke="#1E88E5" stroke-width="1.25" stroke-dasharray="2 1.5"/>
<g transform="translate(23.5 23.5)">
<path d=")svg" SMALL_GEAR_PATH
     R"svg(" fill="#78909C" stroke="#FFFFFF" stroke-width="2.5" stroke-linejoin="round"/>
<path d=")svg" SMALL_GEAR_PATH
     R"svg(" fill="#78909C" stroke="#37474F" stroke-width="1.25" stroke-linejoin="round"/>
<circle r="2" fill="#FFFFFF"/>
</g>
</svg>)svg"},
    {"ribbon-6023", SVG32 R"svg(
<rect x="3" y="3" width="26" height="26" rx="6" fill="none" stroke="#AB47BC" stroke-width="1.5" stroke-dasharray="3 2"/>
<rect x="12" y="12" width="8" height="8" rx="2" fill="#BA68C8" stroke="#37474F" stroke-width="1.5"/>
<g stroke="#1E88E5" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" fill="none">
<path d="M6 6 L10 10 M10 6 V10 H6"/>
<path d="M26 6 L22 10 M22 6 V10 H26"/>
<path d="M6 26 L10 22 M10 26 V22 H6"/>
<path d="M26 26 L22 22 M22 26 V22 H26"/>
</g>
</svg>)svg"},
    {"ribbon-6024", SVG32 R"svg(
<rect x="3" y="3" width="26" height="26" rx="6" fill="none" stroke="#AB47BC" stroke-width="1.5" stroke-dasharray="3 2"/>
<rect x="12" y="12" width="8" height="8" rx="2" fill="#BA68C8" stroke="#37474F" stroke-width="1.5"/>
<g stroke="#1E88E5" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" fill="none">
<path d="M10 10 L6 6 M6 10 V6 H10"/>
<path d="M22 10 L26 6 M26 10 V6 H22"/>
<path d="M10 22 L6 26 M6 22 V26 H10"/>
<path d="M22 22 L26 26 M26 22 V26 H22"/>
</g>
</svg>)svg"},
    {"ribbon-6025", SVG32 R"svg(
<circle cx="9" cy="5" r="2.5" fill="#26C6DA"/>
<circle cx="16" cy="4.5" r="2.5" fill="#BA68C8"/>
<circle cx="23" cy="5" r="2.5" fill="#81C784"/>
<path d="M3 9 H29 L19 18.5 V22 H13 V18.5 Z" fill="#CFD8DC" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M16 23.5 L19 25.2 V28.8 L16 30.5 L13 28.8 V25.2 Z" fill="#1E88E5"/>
</svg>)svg"},
    {"ribbon-6026", SVG32 R"svg(
<path d="M11 20 C8.5 18.2 7 15.5 7 12.5 A9 9 0 0 1 25 12.5 C25 15.5 23.5 18.2 21 20 V22.5 H11 Z" fill="#FFD54F" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<path d="M13 14 L16 17 L19 14 M16 17 V22" fill="none" stroke="#F57F17" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>
<rect x="11" y="23.5" width="10" height="3" rx="1" fill="#90A4AE" stroke="#37474F" stroke-width="1.5"/>
<path d="M13.5 28.5 H18.5" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
<path d="M2.5 12.5 H4.5 M27.5 12.5 H29.5 M5.5 4 L7 5.5 M26.5 4 L25 5.5" stroke="#FFB300" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6060", SVG32 CYAN_FILL R"svg(
<rect x="3" y="4" width="26" height="24" rx="3" fill="url(#f)" stroke="#37474F" stroke-width="2"/>
<g fill="none" stroke-width="2">
<rect x="7.5" y="7.5" width="9" height="5" rx="2.5" stroke="#FFFFFF" stroke-width="4"/>
<rect x="14.5" y="7.5" width="9" height="5" rx="2.5" stroke="#FFFFFF" stroke-width="4"/>
<rect x="7.5" y="7.5" width="9" height="5" rx="2.5" stroke="#1565C0"/>
<rect x="14.5" y="7.5" width="9" height="5" rx="2.5" stroke="#1E88E5"/>
</g>
<path d="M11.5 16.5 H18.5 L21 19 V25.5 H11.5 Z" fill="#FFE082" stroke="#37474F" stroke-width="1.5" stroke-linejoin="round"/>
<path d="M14 20 H18.5 M14 22.5 H18.5" stroke="#8D6E63" stroke-width="1.25" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6061", SVG32 R"svg(
<rect x="3" y="8" width="26" height="16" rx="8" fill="#1E88E5" stroke="#1565C0" stroke-width="1.5"/>
<path d="M9.5 13.2 L12.5 11 V21" fill="none" stroke="#FFFFFF" stroke-width="2.25" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M17.5 13.5 C17.5 11.9 18.7 11 20.3 11 C21.9 11 23 12 23 13.4 C23 16.2 17.5 17.8 17.5 21 H23.2" fill="none" stroke="#FFFFFF" stroke-width="2.25" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6077", SVG32 R"svg(
<path d="M17.7 6.3 19.2 3.4 22.6 4.8 21.6 8.0 24.0 10.4 27.2 9.4 28.6 12.8 25.7 14.3 25.7 17.7 28.6 19.2 27.2 22.6 24.0 21.6 21.6 24.0 22.6 27.2 19.2 28.6 17.7 25.7 14.3 25.7 12.8 28.6 9.4 27.2 10.4 24.0 8.0 21.6 4.8 22.6 3.4 19.2 6.3 17.7 6.3 14.3 3.4 12.8 4.8 9.4 8.0 10.4 10.4 8.0 9.4 4.8 12.8 3.4 14.3 6.3Z" fill="#90A4AE" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
<circle cx="16" cy="16" r="4.5" fill="#FFFFFF" stroke="#37474F" stroke-width="2"/>
</svg>)svg"},

    // ---- Display page
    {"ribbon-6050", SVG32 R"svg(
<rect x="3" y="5" width="26" height="18" rx="2" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<path d="M12 28 H20 M16 23 V28" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
<g fill="none" stroke="#1E88E5" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M7 12 V9 H10.5"/><path d="M21.5 9 H25 V12"/>
<path d="M25 16 V19 H21.5"/><path d="M10.5 19 H7 V16"/>
</g>
</svg>)svg"},
    {"ribbon-6010", SVG32 R"svg(
<path d="M20 20 L28 28" stroke="#37474F" stroke-width="4" stroke-linecap="round"/>
<circle cx="13" cy="13" r="9.5" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<path d="M8.5 13 H17.5 M13 8.5 V17.5" stroke="#1E88E5" stroke-width="2.5" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6011", SVG32 R"svg(
<path d="M20 20 L28 28" stroke="#37474F" stroke-width="4" stroke-linecap="round"/>
<circle cx="13" cy="13" r="9.5" fill="#E3F2FD" stroke="#37474F" stroke-width="2"/>
<path d="M8.5 13 H17.5" stroke="#1E88E5" stroke-width="2.5" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6012", SVG32 CYAN_FILL R"svg(
<path d="M3 10 V3 H10 M22 3 H29 V10 M29 22 V29 H22 M10 29 H3 V22" fill="none" stroke="#37474F" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M16 8 L22.9 12 V20 L16 24 L9.1 20 V12 Z" fill="url(#f)" stroke="#37474F" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg"},
    {"ribbon-6013", SVG32 R"svg(
<g fill="#FFFFFF" stroke="#37474F" stroke-width="1.75">
<rect x="9.8" y="6" width="4.4" height="13" rx="2.2"/>
<rect x="14.3" y="3.5" width="4.4" height="15" rx="2.2"/>
<rect x="18.8" y="5" width="4.4" height="14" rx="2.2"/>
<rect x="23.3" y="9" width="4.2" height="11" rx="2.1"/>
</g>
<path d="M11 22 L6 15.5" stroke="#37474F" stroke-width="6.2" stroke-linecap="round"/>
<path d="M11 22 L6 15.5" stroke="#FFFFFF" stroke-width="4.4" stroke-linecap="round"/>
<path d="M9.8 15 V21 C9.8 26 13 29 18 29 C23.5 29 27.5 26 27.5 20.5 V15" fill="#FFFFFF" stroke="#37474F" stroke-width="1.75"/>
<rect x="10.7" y="14" width="15.9" height="6" fill="#FFFFFF"/>
<path d="M8.5 19 L11.5 23" stroke="#FFFFFF" stroke-width="3"/>
</svg>)svg"},

    // ---- Alignment: a guide line and two bars of different lengths that meet it
    {"ribbon-6082", SVG32 R"svg(
<rect x="8" y="7" width="19" height="7" rx="1" fill="#1E88E5"/>
<rect x="8" y="18" width="12" height="7" rx="1" fill="#64B5F6"/>
<path d="M5 3 V29" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6083", SVG32 R"svg(
<rect x="5" y="7" width="20" height="7" rx="1" fill="#1E88E5"/>
<rect x="9" y="18" width="12" height="7" rx="1" fill="#64B5F6"/>
<path d="M15 3 V29" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6084", SVG32 R"svg(
<rect x="5" y="7" width="19" height="7" rx="1" fill="#1E88E5"/>
<rect x="12" y="18" width="12" height="7" rx="1" fill="#64B5F6"/>
<path d="M27 3 V29" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6085", SVG32 R"svg(
<rect x="7" y="8" width="7" height="19" rx="1" fill="#1E88E5"/>
<rect x="18" y="8" width="7" height="12" rx="1" fill="#64B5F6"/>
<path d="M3 5 H29" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6086", SVG32 R"svg(
<rect x="7" y="5" width="7" height="20" rx="1" fill="#1E88E5"/>
<rect x="18" y="9" width="7" height="12" rx="1" fill="#64B5F6"/>
<path d="M3 15 H29" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
    {"ribbon-6087", SVG32 R"svg(
<rect x="7" y="5" width="7" height="19" rx="1" fill="#1E88E5"/>
<rect x="18" y="12" width="7" height="12" rx="1" fill="#64B5F6"/>
<path d="M3 27 H29" stroke="#37474F" stroke-width="2" stroke-linecap="round"/>
</svg>)svg"},
};

// The size of the whole table divided by that of one row, a pair of pointers: with 8-byte pointers
// a row takes 16 bytes, so 10 rows would give 160 / 16 = 10. It has to be worked out where the
// initialiser is visible, because the bare extern declaration of the array has no size. New rows
// are counted automatically. The value is a compile-time constant, so it is already in place
// before any start-up code could ask for a picture, and extern again gives the const a name that
// other sources can link to.
extern const std::size_t kRibbonPictureCount = sizeof(kRibbonPictures) / sizeof(kRibbonPictures[0]);
