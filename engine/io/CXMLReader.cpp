#include "CXMLReader.h"

#include "CXMLReaderImpl.h"

namespace vdr
{
namespace io
{

template class CXMLReaderImpl<c8, IReferenceCounted>;
template class CXMLReaderImpl<wchar_t, IReferenceCounted>;

CVdrXMLFileReadCallBack::CVdrXMLFileReadCallBack(IReadFile* file) : ReadFile(file)
{
    ReadFile->grab();
}

CVdrXMLFileReadCallBack::~CVdrXMLFileReadCallBack()
{
    ReadFile->drop();
}

s32 CVdrXMLFileReadCallBack::read(void* buffer, s32 sizeToRead)
{
    if (sizeToRead <= 0)
        return 0;
    return ReadFile->read(buffer, static_cast<u32>(sizeToRead));
}

s32 CVdrXMLFileReadCallBack::getSize()
{
    return ReadFile->getSize();
}

namespace
{
template <class char_type>
IVdrXMLReader<char_type, IReferenceCounted>* createReader(IReadFile* file, ETEXT_FORMAT parserFormat)
{
    if (!file)
        return nullptr;
    // The reader takes in the whole file now; the callback, and with it the
    // reader's link to the file, ends here.
    CVdrXMLFileReadCallBack callback(file);
    return new (EMH_DEFAULT) CXMLReaderImpl<char_type, IReferenceCounted>(&callback, parserFormat);
}
} // namespace

IXMLReader* createIXMLReader(IReadFile* file)
{
    return createReader<wchar_t>(file, ETF_UTF32_LE);
}

IXMLReaderUTF8* createIXMLReaderUTF8(IReadFile* file)
{
    return createReader<c8>(file, ETF_UTF8);
}

} // namespace io
} // namespace vdr
