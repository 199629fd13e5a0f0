/*
 * Decodes a JPEG into a 24-bit RGB image with libjpeg, which reads from a block of memory holding
 * the file's bytes. loadImage gathers the bytes, decodeJpeg drives the library, and the finished
 * buffer becomes the CImage's own without a copy. Library errors do not return: error_exit jumps
 * back to the setjmp in decodeJpeg. The resources to release are therefore kept in an SJpegLoad
 * that belongs to loadImage, and cleanup releases them on success and failure alike.
 */
#include "CImageLoaderJPG.h"

#include <csetjmp>

#include "CImage.h"
#include "SImageFileHelpers.h"
#include "SJpegErrorManager.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

namespace
{

// The source: the whole file in memory.
void init_source(j_decompress_ptr) {}

void term_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr cinfo)
{
    // The data ran out: end the stream with an end-of-image marker so that the
    // library finishes with what it has.
    static const JOCTET fakeEOI[2] = {0xFF, JPEG_EOI};
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = fakeEOI;
    cinfo->src->bytes_in_buffer = 2;
    // FALSE would ask the library to suspend, and the scanline loop in decodeJpeg would then never
    // advance.
    return TRUE;
}

// A skip beyond the data leaves zero bytes, so the next read goes through fill_input_buffer and
// meets the end marker.
void skip_input_data(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0)
        return;
    if (static_cast<unsigned long>(count) > src->bytes_in_buffer)
        count = static_cast<long>(src->bytes_in_buffer);
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

//! The 16-bit row span limits the width.
const u32 MAX_JPEG_WIDTH = 0xFFFF / 3;

struct SJpegLoad
{
    jpeg_decompress_struct cinfo;
    SJpegErrorManager jerr;
    jpeg_source_mgr src;
    u8* output;
    JSAMPROW* rows;
    // Tells cleanup whether there is a decompressor to destroy.
    bool created;
};

// Resets whatever it releases, so a second call does nothing.
void cleanup(SJpegLoad& s)
{
    delete[] s.rows;
    delete[] s.output;
    s.rows = nullptr;
    s.output = nullptr;
    if (s.created)
        jpeg_destroy_decompress(&s.cinfo);
    s.created = false;
}

// Decodes the file's bytes; returns the pixel buffer of width x height RGB
// pixels, or null.
u8* decodeJpeg(io::IReadFile* file, const u8* input, u64 inputSize, SJpegLoad& s, u32& width, u32& height)
{
    s.cinfo.err = jpeg_std_error(&s.jerr.pub);
    s.jerr.pub.error_exit = CImageLoaderJPG::error_exit;
    s.jerr.pub.output_message = CImageLoaderJPG::output_message;
    // Returns 0 at first and 1 after error_exit jumps here, so it must precede the first library
    // call. The jump skips destructors, so no local object below may depend on one.
    if (setjmp(s.jerr.setjmp_buffer)) {
        cleanup(s);
        return nullptr;
    }

    jpeg_create_decompress(&s.cinfo);
    s.created = true;

    s.src.next_input_byte = input;
    s.src.bytes_in_buffer = static_cast<size_t>(inputSize);
    s.src.init_source = init_source;
    s.src.fill_input_buffer = fill_input_buffer;
    s.src.skip_input_data = skip_input_data;
    s.src.resync_to_restart = jpeg_resync_to_restart;
    s.src.term_source = term_source;
    s.cinfo.src = &s.src;

    jpeg_read_header(&s.cinfo, TRUE);

    width = s.cinfo.image_width;
    height = s.cinfo.image_height;
    const u64 outputSize = static_cast<u64>(width) * 3 * height;
    if (width == 0 || height == 0 || width > MAX_JPEG_WIDTH) {
        logError("JPEG image width is not supported", file);
        cleanup(s);
        return nullptr;
    }
    // Refused before the library allocates anything for the image.
    if (!plausibleExpansion(inputSize, outputSize)) {
        logError("JPEG image size does not fit the file", file);
        cleanup(s);
        return nullptr;
    }

    // These settings belong between the two calls: jpeg_read_header fills in defaults that would
    // overwrite them, and jpeg_start_decompress acts on them.
    s.cinfo.out_color_space = JCS_RGB;
    s.cinfo.out_color_components = 3;
    s.cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&s.cinfo);

    // The buffer is sized from the header at 3 bytes per pixel; any other output shape would not
    // match its rows.
    if (s.cinfo.output_components != 3 || s.cinfo.output_width != width || s.cinfo.output_height != height) {
        logError("JPEG output is not RGB", file);
        cleanup(s);
        return nullptr;
    }

    // Fits because of the width limit: 21845 * 3 = 65535.
    const u16 rowspan = static_cast<u16>(width * 3);
    s.output = new (EMH_DEFAULT) u8[static_cast<size_t>(outputSize)];
    s.rows = new (EMH_DEFAULT) JSAMPROW[height];
    if (!s.output || !s.rows) {
        logError("Out of memory for JPEG image", file);
        cleanup(s);
        return nullptr;
    }
    for (u32 i = 0; i < height; ++i)
        s.rows[i] = s.output + static_cast<u64>(i) * rowspan;

    // The library may deliver fewer rows than requested, so each call resumes at output_scanline.
    while (s.cinfo.output_scanline < s.cinfo.output_height)
        jpeg_read_scanlines(&s.cinfo, &s.rows[s.cinfo.output_scanline],
                            s.cinfo.output_height - s.cinfo.output_scanline);

    jpeg_finish_decompress(&s.cinfo);
    u8* output = s.output;
    // Cleared so that cleanup does not free the buffer being returned. Until
    // jpeg_finish_decompress is done it stays set, so that an error there still frees it.
    s.output = nullptr;
    cleanup(s);
    return output;
}

} // namespace

void CImageLoaderJPG::output_message(j_common_ptr cinfo)
{
    c8 buffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, buffer);
    os::Printer::log("JPEG FATAL ERROR", buffer, ELL_ERROR);
}

// libjpeg requires that this handler does not return to it.
void CImageLoaderJPG::error_exit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    // The library knows just the pub part, so this cast relies on pub being the first member of
    // SJpegErrorManager.
    SJpegErrorManager* manager = reinterpret_cast<SJpegErrorManager*>(cinfo->err);
    std::longjmp(manager->setjmp_buffer, 1);
}

bool CImageLoaderJPG::isALoadableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".jpg") || nameContains(fileName, ".JPG");
}

bool CImageLoaderJPG::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file || file->getSize() <= 5)
        return false;
    c8 marker[4];
    // In a JFIF file the name follows the start marker, the segment marker and the segment length,
    // two bytes each. A file of 6 to 9 bytes passes the size test but fails this read.
    return file->seek(6) && readExactly(file, marker, 4) && std::memcmp(marker, "JFIF", 4) == 0;
}

IImage* CImageLoaderJPG::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;

    // Has to outlive decodeJpeg, whose source reads straight from these bytes.
    SByteBuffer input;
    u64 size = 0;
    const u8* bytes = restOfFile(file, input, &size);
    if (!bytes) {
        logError("Could not read JPEG file", file);
        return nullptr;
    }

    SJpegLoad s;
    // Set before the call because cleanup reads all three even if the first library call fails.
    s.output = nullptr;
    s.rows = nullptr;
    s.created = false;
    u32 width = 0, height = 0;
    u8* pixels = decodeJpeg(file, bytes, size, s, width, height);
    if (!pixels)
        return nullptr;

    CImage* image = new (EMH_DEFAULT) CImage(
        ECF_R8G8B8, core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)), pixels, true, true);
    // Without an image nobody has taken over the pixels, so they are freed here; otherwise the
    // image's destructor does it.
    if (!image) {
        delete[] pixels;
        logError("Out of memory for JPEG image", file);
    }
    return image;
}

IImageLoader* createImageLoaderJPG()
{
    return new (EMH_DEFAULT) CImageLoaderJPG();
}

} // namespace video
} // namespace vdr
