// The XML readers over untrusted bytes in every text format: both readers
// walk every node and ask for every attribute, and the attribute set reads
// the document, converts each value to every type and writes it back out.
// All of it must stay inside the text and end.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CAttributes.h"
#include "CXMLWriter.h"
#include "IReadFile.h"
#include "IXMLReader.h"

using namespace vdr;
using namespace vdr::io;

namespace
{
//! Counts what is written and keeps nothing.
class NullWriteFile : public IWriteFile
{
public:
    s32 write(const void*, u32 sizeToWrite) override
    {
        Written += sizeToWrite;
        return static_cast<s32>(sizeToWrite);
    }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return 0; }
    const c8* getFileName() const override { return "null"; }
    u64 Written = 0;
};

template <class char_type>
void walk(IVdrXMLReader<char_type, IReferenceCounted>* r, const char_type* probeName)
{
    // Every read either moves through the text or ends an empty element, so
    // the walk ends; the bound only guards against a regression.
    for (int n = 0; n < (1 << 22) && r->read(); ++n) {
        volatile size_t sink = 0;
        sink += static_cast<size_t>(r->getNodeType());
        for (const char_type* p = r->getNodeName(); *p; ++p)
            sink += static_cast<size_t>(*p);
        const s32 count = r->getAttributeCount();
        for (s32 i = -1; i <= count; ++i) {
            const char_type* name = r->getAttributeName(i);
            const char_type* value = r->getAttributeValue(i);
            if ((name == nullptr) != (i < 0 || i >= count) || (value == nullptr) != (name == nullptr))
                std::abort();
            if (name) {
                for (const char_type* p = value; *p; ++p)
                    sink += static_cast<size_t>(*p);
                if (!r->getAttributeValue(name))
                    std::abort();
                sink += static_cast<size_t>(r->getAttributeValueAsInt(i));
            }
        }
        sink += static_cast<size_t>(r->getAttributeValueAsFloat(probeName) != 0.f);
        if (!r->getAttributeValueSafe(probeName))
            std::abort();
        (void)sink;
    }
    if (r->read())
        std::abort();
}

void exerciseAttributes(IReadFile* file)
{
    IXMLReader* reader = createIXMLReader(file);
    CAttributes* set = new (EMH_DEFAULT) CAttributes(nullptr);
    set->read(reader, false, nullptr);
    reader->drop();

    for (s32 i = 0; i < set->getAttributeCount(); ++i) {
        volatile size_t sink = 0;
        sink += set->getAttributeAsString(i).size();
        sink += set->getAttributeAsStringW(i).size();
        sink += static_cast<size_t>(set->getAttributeAsInt(i));
        sink += static_cast<size_t>(set->getAttributeAsFloat(i) != 0.f);
        sink += set->getAttributeAsBool(i);
        sink += set->getAttributeAsColor(i).color;
        sink += static_cast<size_t>(set->getAttributeAsMatrix(i)[5] != 0.f);
        sink += static_cast<size_t>(set->getAttributeAsQuaternion(i).W != 0.f);
        sink += static_cast<size_t>(set->getAttributeAsPlane3d(i).D != 0.f);
        sink += set->getAttributeAsArray(i).size();
        u8 bytes[16];
        set->getAttributeAsBinaryData(i, bytes, sizeof(bytes));
        c8 text[8];
        set->getAttributeAsString(set->getAttributeName(i), text, sizeof(text));
        (void)sink;
    }

    NullWriteFile* out = new (EMH_DEFAULT) NullWriteFile();
    CXMLWriter* writer = new (EMH_DEFAULT) CXMLWriter(out);
    set->write(writer, true, nullptr);
    writer->drop();
    out->drop();
    set->drop();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // A copy of exactly the input, so that a read past it is caught.
    std::vector<uint8_t> copy(data, data + size);
    IReadFile* file = createMemoryReadFile(copy.data(), static_cast<s32>(size), "fuzz.xml", false);

    IXMLReaderUTF8* narrow = createIXMLReaderUTF8(file);
    walk<c8>(narrow, "name");
    narrow->drop();

    file->seek(0);
    IXMLReader* wide = createIXMLReader(file);
    walk<wchar_t>(wide, L"name");
    wide->drop();

    file->seek(0);
    exerciseAttributes(file);

    file->drop();
    return 0;
}
