#ifndef VDR_C_XML_READER_H_INCLUDED
#define VDR_C_XML_READER_H_INCLUDED

#include "IReadFile.h"
#include "IXMLReader.h"

namespace vdr
{
namespace io
{

//! Feeds an engine read file to the XML reader; holds one reference on the
//! file for its lifetime.
class CVdrXMLFileReadCallBack : public IFileReadCallBack
{
public:
    explicit CVdrXMLFileReadCallBack(IReadFile* file);
    ~CVdrXMLFileReadCallBack() override;

    s32 read(void* buffer, s32 sizeToRead) override;
    s32 getSize() override;

private:
    IReadFile* ReadFile;
};

} // namespace io
} // namespace vdr

#endif
