// The readers of each outline format, over bytes already judged safe to read (size, binary
// content). Used by OutlineImport.cpp only.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

struct Outline;

bool ReadOpmlOutline(const std::string& bytes, Outline& outline, wxString& reason);
bool ReadMindMapOutline(const std::string& bytes, Outline& outline, wxString& reason);
bool ReadMarkdownOutline(const std::string& utf8, Outline& outline, wxString& reason);
// Lines as DecodeTextLines splits them.
bool ReadIndentedOutline(const std::vector<wxString>& lines, Outline& outline, wxString& reason);

// What every reader says when the file is past OutlineLimits; empty while it is within them.
wxString OutlineLimitReason(size_t nodes, int depth);
