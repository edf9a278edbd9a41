// How large a model may be. The reader, the writer, the recovery copies and the text import all
// take their figures from here, so that every model the program accepts and writes reads back:
// the limits are stated in elements, and the byte and node limits a file is checked against are
// what the writer makes of the most elements.
#pragma once

#include <cstddef>

struct ModelLimits {
    // Elements of every kind together (shapes, clusters, the members of clusters, lines, titles
    // and arrows). A file with more is refused unread; a model that has grown past it is refused
    // by a save before anything is written.
    static constexpr size_t kMaxElements = 100000;

    // The most the writer makes of one element apart from its texts, over every kind with
    // coordinates, numbers and colours at their longest: a hexagon with its six points is the
    // largest, about 580 bytes and 49 nodes (counted as the reader counts them) as the member of
    // a cluster.
    static constexpr size_t kMaxElementBytes = 640;
    static constexpr size_t kMaxElementNodes = 50;

    // The texts of all elements together (texts, notes, links and file names) as written, that
    // is after escaping: room for every element's text to hold a line of typical length many
    // times over.
    static constexpr size_t kMaxTextBytes = 48u << 20;

    // The root element and its attributes, the recovery copy's three included.
    static constexpr size_t kRootBytes = 64u << 10;
    static constexpr size_t kRootNodes = 64;

    // What a file may not exceed; checked before the document tree is built, whose nodes cost
    // the toolkit about 150 bytes each.
    static constexpr size_t kMaxBytes =
        kMaxElements * kMaxElementBytes + kMaxTextBytes + kRootBytes;
    static constexpr size_t kMaxNodes = kMaxElements * kMaxElementNodes + kRootNodes;
    // The writer nests four levels deep (the root, a cluster, a member, its points); the toolkit
    // frees its tree recursively, so a hostile file may not nest much deeper.
    static constexpr int kMaxDepth = 64;

    // A text file becomes one shape per line, its texts escaped at most six times as long ('"'
    // becomes "&quot;"): a file within these always makes a model within the limits above.
    static constexpr size_t kMaxImportLines = kMaxElements;
    static constexpr size_t kMaxImportBytes = kMaxTextBytes / 6;
};
