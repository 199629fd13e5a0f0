/*
 * Encodes an image as JPEG through libjpeg. writeImage picks a converter that turns one row into
 * red, green, blue bytes, and encodeJpeg feeds the converted rows to the compressor, whose output
 * passes through a 4096-byte buffer to the file. Errors inside libjpeg or the file callbacks come
 * back through setjmp, so whatever must be released is recorded in an SJpegWrite owned by
 * writeImage, and cleanup works from that record.
 */
#include "CImageWriterJPG.h"

#include "CColorConverter.h"
#include "CImageLoaderJPG.h"
#include "SImageFileHelpers.h"
#include "SJpegErrorManager.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

namespace
{

const u32 OUTPUT_BUF_SIZE = 4096;

//! The destination: the write file behind a 4096-byte buffer.
struct SJpegDestination
{
    // Must stay the first member: libjpeg keeps only a pointer to pub, and the callbacks cast it
    // back to the whole struct.
    jpeg_destination_mgr pub;
    io::IWriteFile* file;
    JOCTET buffer[OUTPUT_BUF_SIZE];
};

void jpeg_init_destination(j_compress_ptr cinfo)
{
    SJpegDestination* dest = reinterpret_cast<SJpegDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = OUTPUT_BUF_SIZE;
}

// libjpeg calls this when the buffer is full, so all 4096 bytes are written without looking at
// free_in_buffer. ERREXIT does not return.
boolean jpeg_empty_output_buffer(j_compress_ptr cinfo)
{
    SJpegDestination* dest = reinterpret_cast<SJpegDestination*>(cinfo->dest);
    if (!writeExactly(dest->file, dest->buffer, OUTPUT_BUF_SIZE))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = OUTPUT_BUF_SIZE;
    return TRUE;
}

// Reached from jpeg_finish_compress to write the remainder: with 4000 bytes still free, 4096 -
// 4000 = 96 go out.
void jpeg_term_destination(j_compress_ptr cinfo)
{
    SJpegDestination* dest = reinterpret_cast<SJpegDestination*>(cinfo->dest);
    const u64 used = OUTPUT_BUF_SIZE - dest->pub.free_in_buffer;
    if (!writeExactly(dest->file, dest->buffer, used))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

typedef void (*RowConverter)(const void*, s32, void*);

// Lives in writeImage's frame, not in encodeJpeg's, because locals changed after setjmp have no
// reliable value once longjmp has returned there.
struct SJpegWrite
{
    jpeg_compress_struct cinfo;
    SJpegErrorManager jerr;
    u8* row;
    IImage* locked;
    bool created;
};

// Releases only what is recorded and clears each record, so the error path can use it at whatever
// stage the error came.
void cleanup(SJpegWrite& s)
{
    delete[] s.row;
    s.row = nullptr;
    if (s.locked)
        s.locked->unlock();
    s.locked = nullptr;
    if (s.created)
        jpeg_destroy_compress(&s.cinfo);
    s.created = false;
}

bool encodeJpeg(io::IWriteFile* file, IImage* image, u32 quality, RowConverter convert, SJpegWrite& s)
{
    s.cinfo.err = jpeg_std_error(&s.jerr.pub);
    s.jerr.pub.error_exit = CImageLoaderJPG::error_exit;
    s.jerr.pub.output_message = CImageLoaderJPG::output_message;
    if (setjmp(s.jerr.setjmp_buffer)) {
        cleanup(s);
        return false;
    }

    jpeg_create_compress(&s.cinfo);
    // Set only after creation succeeds, so that an error inside jpeg_create_compress does not lead
    // cleanup to destroy an unready compressor.
    s.created = true;

    // The permanent pool belongs to the compressor, so jpeg_destroy_compress frees the destination
    // too.
    SJpegDestination* dest = static_cast<SJpegDestination*>((*s.cinfo.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_PERMANENT, sizeof(SJpegDestination)));
    dest->pub.init_destination = jpeg_init_destination;
    dest->pub.empty_output_buffer = jpeg_empty_output_buffer;
    dest->pub.term_destination = jpeg_term_destination;
    dest->file = file;
    s.cinfo.dest = &dest->pub;

    const core::dimension2d<s32>& size = image->getDimension();
    s.cinfo.image_width = static_cast<JDIMENSION>(size.Width);
    s.cinfo.image_height = static_cast<JDIMENSION>(size.Height);
    s.cinfo.input_components = 3;
    s.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s.cinfo);
    // 0 selects 75 and larger values are capped: 250 becomes 100.
    jpeg_set_quality(&s.cinfo, quality ? static_cast<int>(quality > 100 ? 100 : quality) : 75, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);

    s.row = new (EMH_DEFAULT) u8[static_cast<size_t>(size.Width) * 3];
    const bool haveRow = s.row != nullptr;
    if (haveRow) {
        const u8* src = static_cast<const u8*>(image->lock());
        s.locked = image;
        const u32 pitch = image->getPitch();
        JSAMPROW rows[1] = {s.row};
        // If lock() gives null, no row is written and jpeg_finish_compress raises an error for the
        // missing scanlines, which ends in false.
        while (src && s.cinfo.next_scanline < s.cinfo.image_height) {
            convert(src, size.Width, s.row);
            src += pitch;
            jpeg_write_scanlines(&s.cinfo, rows, 1);
        }
        image->unlock();
        s.locked = nullptr;
        delete[] s.row;
        s.row = nullptr;
        jpeg_finish_compress(&s.cinfo);
    }
    cleanup(s);
    return haveRow;
}

} // namespace

bool CImageWriterJPG::isAWriteableFileExtension(const c8* fileName) const
{
    return lastExtensionIs(fileName, ".jpg") || lastExtensionIs(fileName, ".jpeg") ||
           lastExtensionIs(fileName, ".JPG") || lastExtensionIs(fileName, ".JPEG");
}

bool CImageWriterJPG::writeImage(io::IWriteFile* file, IImage* image, u32 quality) const
{
    if (!file || !image)
        return false;
    RowConverter convert = nullptr;
    switch (image->getColorFormat()) {
    case ECF_A1R5G5B5:
        // Writes red first despite its name.
        convert = CColorConverter::convert_A1R5G5B5toB8G8R8;
        break;
    case ECF_R5G6B5:
        convert = CColorConverter::convert_R5G6B5toR8G8B8;
        break;
    case ECF_R8G8B8:
        convert = CColorConverter::convert_R8G8B8toR8G8B8;
        break;
    case ECF_A8R8G8B8:
        convert = CColorConverter::convert_A8R8G8B8toR8G8B8;
        break;
    default:
        return false;
    }
    // A side of 0 passes here; libjpeg refuses the empty image in jpeg_start_compress.
    if (image->getDimension().Width < 0 || image->getDimension().Height < 0)
        return false;

    SJpegWrite s;
    s.row = nullptr;
    s.locked = nullptr;
    s.created = false;
    return encodeJpeg(file, image, quality, convert, s);
}

IImageWriter* createImageWriterJPG()
{
    return new (EMH_DEFAULT) CImageWriterJPG();
}

} // namespace video
} // namespace vdr
