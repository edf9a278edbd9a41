// An output stream that appends to a std::string. The toolkit's memory stream grows its buffer
// to the exact size on every write, which copies the whole document again for each attribute.
#pragma once

#include <string>

#include <wx/stream.h>

class StringOutputStream : public wxOutputStream {
public:
    explicit StringOutputStream(std::string& target) : out(target) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        out.append(static_cast<const char*>(buffer), size);
        return size;
    }

private:
    std::string& out;
};
