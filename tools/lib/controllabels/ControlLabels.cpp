/*
 * Checks that the controls a player sees carry labels and lie where touches are taken. An
 * animation frame is composed from sheet modules into an ARGB buffer, and the buffer is split into
 * connected parts, each measured for marks that stand out from its main colour. The sheet checks
 * run this for the frames of an animation and compare the parts with rows of the button table; the
 * tap check does so for pictures on a screen, from the topmost down. Composed frames keep their
 * left and top, so parts, rows and points are compared in frame coordinates. Part boxes exclude
 * their right and bottom edges.
 */
#include "ControlLabels.h"

#include "video/CImageLoaderPNG.h"
#include "video/CImageLoaderTGA.h"
#include "io/CMemoryReadFile.h"
#include "IImage.h"
#include "IReadFile.h"
#include "PlainFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

namespace controllabels
{
namespace
{
// Paint flags and file bits of the sheet format, as ASprite reads them.
constexpr uint32_t FLIP_X = ASprite::FLAG_FLIP_X;
constexpr uint32_t FLIP_Y = ASprite::FLAG_FLIP_Y;

// Moves the transform bits of a file's flag word to where the paint flags have them, so the result
// can be combined with FLIP_X and FLIP_Y by exclusive or.
uint32_t transformOf(uint32_t fileFlags)
{
    return (fileFlags & ASprite::FILE_TRANSFORM_MASK) << ASprite::FILE_TRANSFORM_SHIFT;
}

// One module to paint: its number in the sheet, the top left corner of its painted rectangle (also
// when mirrored) and the flips for its own pixels.
struct Placed
{
    int32_t module;
    int32_t x, y;
    uint32_t flags;
};

// The modules a frame paints at (x, y), in painting order, as ASprite places
// them at scale 1 (a sub-frame at its offset, unflipped). False for a
// reference to something the sheet lacks.
bool place(const ASpriteData& sheet, int32_t frame, int32_t x, int32_t y, uint32_t flags, int depth,
           std::vector<Placed>& out)
{
    // The depth limit ends frames that contain themselves, directly or through others. On false,
    // out may already hold some modules, so the caller must discard it.
    if (depth > ASpriteData::MAX_NESTING || frame < 0 || frame >= sheet.count(ASpriteData::FRAMES))
        return false;
    const ASpriteData::Frame f = sheet.frame(frame);
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = sheet.fmodule(f.firstFModule + i);
        // Exclusive or lets two flips cancel: a mirrored module in a mirrored frame shows its
        // pixels the right way round.
        const uint32_t f2 = flags ^ transformOf(fm.flags);
        if (fm.flags & ASpriteData::FM_SUBFRAME) {
            if (!place(sheet, fm.id, x + fm.ox, y + fm.oy, f2, depth + 1, out))
                return false;
            continue;
        }
        if (fm.id >= sheet.count(ASpriteData::MODULES))
            return false;
        const ASpriteData::Module m = sheet.module(fm.id);
        // A marker paints nothing, so it adds neither pixels nor size to the frame; its number
        // must still exist.
        if (m.kind == ASprite::MODULE_MARKER)
            continue;
        // The position turns with the frame's flags, not with f2: a module's own flip mirrors its
        // pixels in place. With x 100, ox 10 and width 20 the module covers 110 to 130, and 70 to
        // 90 in a mirrored frame.
        const int32_t px = (flags & FLIP_X) ? x - fm.ox - m.width : x + fm.ox;
        const int32_t py = (flags & FLIP_Y) ? y - fm.oy - m.height : y + fm.oy;
        out.push_back({fm.id, px, py, f2});
    }
    return true;
}

// Source over destination, both unpremultiplied ARGB.
uint32_t over(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24, da = d >> 24;
    if (a == 0)
        return d;
    // An opaque source, or nothing underneath, gives the source unchanged, so its colour suffers
    // no rounding.
    if (a == 255 || da == 0)
        return s;
    // Half-transparent 128 over opaque 255 gives alpha 128 + 127 = 255, and a channel of 200 over
    // 100 gives (200 * 128 + 100 * 127) / 255 = 150.
    uint32_t out = (a + da * (255 - a) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a)) / 255) << shift;
    }
    return out;
}

int channel(uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// The largest difference of one colour channel.
int contrast(uint32_t a, uint32_t b)
{
    // Alpha is left out, so a colour built without alpha can be compared with a pixel: 0x102030
    // against 0xFF183010 differs by 8, 16 and 32, which gives 32.
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
    return worst;
}

// Drawn means at least half opaque. Fainter pixels, such as soft edges, belong to no part and
// cannot join two parts into one.
bool drawn(uint32_t c)
{
    return (c >> 24) >= 128;
}

// The row of the button table that a control's frames are placed over, in
// the coordinates of a frame drawn at the control's place; false for a row
// the table lacks.
bool rowInFrame(int32_t row, const MatchControls::Control& drawn, SpriteRect& out)
{
    if (!MatchControls::RowRect(row, out))
        return false;
    // The control's place is the frame's origin, so it is subtracted: a row starting at 300 for a
    // control at 280 starts at 20 in the frame.
    out = {out.left - drawn.x, out.right - drawn.x, out.top - drawn.y, out.bottom - drawn.y};
    return true;
}

// The frame shows a labelled control over the touch area, covering nine
// tenths of it and reaching no more than 2 pixels beyond it.
bool drawnOver(const MeasuredFrame& frame, const SpriteRect& area)
{
    // The part under the centre of the area stands for the control, with no search around it: a
    // gap exactly there fails the test.
    const int32_t part = frame.partAt((area.left + area.right) / 2, (area.top + area.bottom) / 2, 0);
    if (part < 0 || !frame.parts()[part].labelled)
        return false;
    const SpriteRect& box = frame.parts()[part].box;
    // The area includes its right and bottom edges while the box excludes them, hence 3 there for
    // 2 pixels. With area.right 99 the last pixel may be 101, which makes box.right 102.
    if (box.left < area.left - 2 || box.right > area.right + 3 || box.top < area.top - 2 ||
        box.bottom > area.bottom + 3)
        return false;
    // Counted pixel by pixel, since a box may have holes or hold pixels of other parts.
    int64_t covered = 0;
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x)
            covered += frame.partAt(x, y, 0) == part;
    const int64_t all = static_cast<int64_t>(area.right - area.left + 1) * (area.bottom - area.top + 1);
    // Kept in whole numbers: an area of 100 by 50 needs 4500 of its 5000 pixels.
    return covered * 10 >= all * 9;
}
} // namespace

// The caller owns the returned image and must drop it; null means it could not be decoded. The
// name only picks the loader: a lower-case ".png" ending takes the PNG one, anything else goes to
// TGA.
vdr::video::IImage* decodeImage(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // The size is passed on as a signed 32-bit number, so anything larger is refused before the
    // cast.
    if (bytes.empty() || bytes.size() > 0x7fffffff)
        return nullptr;
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    vdr::video::IImageLoader* loader = png ? vdr::video::createImageLoaderPNG() : vdr::video::createImageLoaderTGA();
    vdr::io::IReadFile* file =
        vdr::io::createMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name.c_str(), false);
    vdr::video::IImage* image = file ? loader->loadImage(file) : nullptr;
    if (file)
        file->drop();
    loader->drop();
    return image;
}

bool pictureOf(const vdr::video::IImage* image, Picture& out)
{
    // Cleared first, so each failure leaves an empty picture rather than the previous one.
    out = Picture();
    if (!image)
        return false;
    const int32_t w = image->getDimension().Width, h = image->getDimension().Height;
    // A side above 8192 counts as a failure too: the pixels stay empty and the result is false.
    if (w > 0 && h > 0 && w <= 8192 && h <= 8192) {
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                out.pixels[static_cast<std::size_t>(y) * w + x] =
                    image->getPixel(static_cast<vdr::u32>(x), static_cast<vdr::u32>(y)).color;
    }
    return !out.pixels.empty();
}

bool decodePicture(const std::string& name, const std::vector<uint8_t>& bytes, Picture& out)
{
    vdr::video::IImage* image = decodeImage(name, bytes);
    // A null image is accepted here and gives false. The pixels are copied, so the image can be
    // dropped straight after.
    const bool ok = pictureOf(image, out);
    if (image)
        image->drop();
    return ok;
}

bool loadPicture(const std::string& path, Picture& out)
{
    // A picture of the data folder, read only when it is a plain file.
    std::FILE* in = QBXPlain_OpenStream(path.c_str(), nullptr, 0);
    if (!in)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 at the end and on an error alike; only this tells a whole file from one cut
    // short, and it must be asked before the stream is closed.
    const bool read = !std::ferror(in);
    std::fclose(in);
    return read && decodePicture(path, bytes, out);
}

uint32_t Composed::at(int32_t x, int32_t y) const
{
    // Widened before subtracting, so far-off points cannot overflow. Outside the buffer the answer
    // is 0, fully transparent.
    const int64_t cx = static_cast<int64_t>(x) - left, cy = static_cast<int64_t>(y) - top;
    if (cx < 0 || cy < 0 || cx >= width || cy >= height)
        return 0;
    return argb[static_cast<std::size_t>(cy * width + cx)];
}

// An unknown animation or frame, a bad reference, nothing to paint or too large a size gives an
// empty result, which later counts as a frame without controls.
Composed composeAFrame(const ASpriteData& sheet, const Picture& picture, int32_t anim, int32_t aframe, uint32_t flags)
{
    Composed c;
    if (anim < 0 || anim >= sheet.count(ASpriteData::ANIMS))
        return c;
    const ASpriteData::Anim a = sheet.anim(anim);
    if (aframe < 0 || aframe >= a.count)
        return c;
    const ASpriteData::AFrame af = sheet.aframe(a.firstAFrame + aframe);
    // Painted through a texture, the frame's offset turns with its mirror bits.
    const int32_t x = (af.flags & ASprite::AFRAME_MIRROR_OFFSET_X) ? -af.ox : af.ox;
    const int32_t y = (af.flags & ASprite::AFRAME_MIRROR_OFFSET_Y) ? -af.oy : af.oy;
    std::vector<Placed> placed;
    // Of the caller's flags only the two flips count, and they cancel against the same flips in
    // the animation frame. An empty list must stop here, as the bounds below start from extreme
    // values and need at least one module.
    if (!place(sheet, af.frame, x, y, (flags & (FLIP_X | FLIP_Y)) ^ transformOf(af.flags), 0, placed) || placed.empty())
        return c;
    int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
    for (const Placed& p : placed) {
        const ASpriteData::Module m = sheet.module(p.module);
        l = std::min<int64_t>(l, p.x);
        t = std::min<int64_t>(t, p.y);
        r = std::max<int64_t>(r, static_cast<int64_t>(p.x) + m.width);
        b = std::max<int64_t>(b, static_cast<int64_t>(p.y) + m.height);
    }
    // The bounds stay in 64 bits up to this test; only then do the sides fit 32 bits and the
    // buffer stay within MAX_SIDE each way.
    if (r <= l || b <= t || r - l > MAX_SIDE || b - t > MAX_SIDE)
        return c;
    c.left = static_cast<int32_t>(l);
    c.top = static_cast<int32_t>(t);
    c.width = static_cast<int32_t>(r - l);
    c.height = static_cast<int32_t>(b - t);
    c.argb.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 0);
    // List order is painting order, and each pixel is blended over what earlier modules left, so
    // reordering would change what lies on top.
    for (const Placed& p : placed) {
        const ASpriteData::Module m = sheet.module(p.module);
        for (int32_t j = 0; j < m.height; ++j) {
            // A flipped module is read from its far edge: with height 10, row 0 of the target
            // takes row 9 of the module. Rows and columns outside the picture are skipped and stay
            // as they were.
            const int64_t sy = static_cast<int64_t>(m.y) + ((p.flags & FLIP_Y) ? m.height - 1 - j : j);
            if (sy < 0 || sy >= picture.height)
                continue;
            for (int32_t i = 0; i < m.width; ++i) {
                const int64_t sx = static_cast<int64_t>(m.x) + ((p.flags & FLIP_X) ? m.width - 1 - i : i);
                if (sx < 0 || sx >= picture.width)
                    continue;
                const std::size_t at =
                    static_cast<std::size_t>(static_cast<int64_t>(p.y) + j - c.top) * c.width + (p.x + i - c.left);
                c.argb[at] = over(picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)], c.argb[at]);
            }
        }
    }
    return c;
}

// Works in two nested fills: the outer one gathers the drawn pixels of a part, the inner one
// groups the marks within it. m_partOf holds the part number of each pixel, -1 for undrawn ones,
// and that number is also the position in m_parts.
MeasuredFrame::MeasuredFrame(Composed frame) : m_frame(std::move(frame))
{
    const int32_t w = m_frame.width, h = m_frame.height;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    m_partOf.assign(n, -1);
    auto index = [w](int32_t x, int32_t y) { return static_cast<std::size_t>(y) * w + x; };
    auto inside = [w, h](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < w && y < h; };
    std::vector<std::size_t> pixels, queue;
    // Shared by all parts without being cleared, because a pixel belongs to one part only.
    std::vector<uint8_t> mark(n, 0), seen(n, 0);
    for (std::size_t start = 0; start < n; ++start) {
        if (m_partOf[start] != -1 || !drawn(m_frame.argb[start]))
            continue;
        // The part: drawn pixels joined side by side.
        const int32_t id = static_cast<int32_t>(m_parts.size());
        Part part;
        // An inside-out box, so the first pixel sets all four edges.
        part.box = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
        pixels.assign(1, start);
        m_partOf[start] = id;
        // The list is both the queue and the finished set of the part's pixels. Pixels get their
        // number when they are added, not when visited, so none is added twice.
        for (std::size_t k = 0; k < pixels.size(); ++k) {
            const int32_t x = static_cast<int32_t>(pixels[k] % w), y = static_cast<int32_t>(pixels[k] / w);
            part.box.left = std::min(part.box.left, x);
            part.box.right = std::max(part.box.right, x + 1);
            part.box.top = std::min(part.box.top, y);
            part.box.bottom = std::max(part.box.bottom, y + 1);
            // Edges only: two buttons that touch just at a corner stay separate parts.
            const int32_t dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                const int32_t nx = x + dx[d], ny = y + dy[d];
                if (inside(nx, ny) && m_partOf[index(nx, ny)] == -1 && drawn(m_frame.argb[index(nx, ny)])) {
                    m_partOf[index(nx, ny)] = id;
                    pixels.push_back(index(nx, ny));
                }
            }
        }
        part.pixels = static_cast<int32_t>(pixels.size());
        const SpriteRect inBuffer = part.box;
        part.box = {inBuffer.left + m_frame.left, inBuffer.right + m_frame.left, inBuffer.top + m_frame.top,
                    inBuffer.bottom + m_frame.top};
        part.realSize = part.pixels >= MIN_PART_PIXELS && inBuffer.right - inBuffer.left >= MIN_PART_SIDE &&
                        inBuffer.bottom - inBuffer.top >= MIN_PART_SIDE;
        if (!part.realSize) {
            // Specks are not measured but must be stored, or the numbers in m_partOf would no
            // longer match positions in m_parts.
            m_parts.push_back(part);
            continue;
        }
        // Its ground: the mean of its most frequent colour, 16 levels a channel.
        std::vector<int32_t> bins(4096, 0);
        // Takes the top four bits of each channel, so 0xFFA1B2C3 falls into bin 0xABC. Grouping
        // like this lets a slightly shaded ground still win as one colour.
        auto bin = [](uint32_t c) { return ((c >> 12) & 0xF00) | ((c >> 8) & 0xF0) | ((c >> 4) & 0xF); };
        for (std::size_t p : pixels)
            ++bins[bin(m_frame.argb[p])];
        // On a tie the lowest bin wins. Its count is at least 1, which makes the division for the
        // mean below valid.
        const int32_t mode = static_cast<int32_t>(std::max_element(bins.begin(), bins.end()) - bins.begin());
        int64_t sum[3] = {0, 0, 0};
        for (std::size_t p : pixels)
            if (static_cast<int32_t>(bin(m_frame.argb[p])) == mode)
                for (int c = 0; c < 3; ++c)
                    sum[c] += channel(m_frame.argb[p], 16 - 8 * c);
        uint32_t ground = 0;
        for (int c = 0; c < 3; ++c)
            ground |= static_cast<uint32_t>(sum[c] / bins[mode]) << (16 - 8 * c);
        // A mark pixel differs from the ground by at least MARK_CONTRAST in some channel.
        for (std::size_t p : pixels)
            mark[p] = contrast(m_frame.argb[p], ground) >= MARK_CONTRAST;
        auto ofPart = [&](int32_t x, int32_t y) { return inside(x, y) && m_partOf[index(x, y)] == id; };
        // True when a pixel close to the ground colour lies within 2 pixels in the same part. It
        // tells crisp lettering from a slow gradient, where the ground is farther away.
        auto groundNear = [&](int32_t x, int32_t y) {
            for (int32_t dy = -2; dy <= 2; ++dy)
                for (int32_t dx = -2; dx <= 2; ++dx)
                    if (ofPart(x + dx, y + dy) &&
                        contrast(m_frame.argb[index(x + dx, y + dy)], ground) <= GROUND_TOLERANCE)
                        return true;
            return false;
        };
        // Its marks: mark pixels joined at edges or corners.
        int32_t labelPixels = 0;
        SpriteRect labelBox{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
        for (std::size_t p : pixels) {
            if (!mark[p] || seen[p])
                continue;
            queue.assign(1, p);
            seen[p] = 1;
            // Set when a mark pixel has a neighbour outside the part, diagonals included. Such a
            // mark is an outline or border of the control and not a label on it.
            bool rim = false;
            int32_t sharpPixels = 0;
            SpriteRect box{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
            for (std::size_t k = 0; k < queue.size(); ++k) {
                const int32_t x = static_cast<int32_t>(queue[k] % w), y = static_cast<int32_t>(queue[k] / w);
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
                sharpPixels += groundNear(x, y);
                // Corners count here, unlike for parts, so thin slanted strokes of a letter hold
                // together as one mark.
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        if (!ofPart(x + dx, y + dy)) {
                            rim = true;
                            continue;
                        }
                        const std::size_t q = index(x + dx, y + dy);
                        if (mark[q] && !seen[q]) {
                            seen[q] = 1;
                            queue.push_back(q);
                        }
                    }
            }
            const int32_t size = static_cast<int32_t>(queue.size());
            // A mark is dropped when it touches the rim, is too small, or has too few pixels with
            // ground close by; the marks that remain are added up as one label.
            if (rim || size < MIN_MARK_PIXELS || sharpPixels < MIN_SHARP_PIXELS)
                continue;
            labelPixels += size;
            labelBox.left = std::min(labelBox.left, box.left);
            labelBox.right = std::max(labelBox.right, box.right);
            labelBox.top = std::min(labelBox.top, box.top);
            labelBox.bottom = std::max(labelBox.bottom, box.bottom);
        }
        part.labelPixels = labelPixels;
        if (labelPixels >= MIN_LABEL_PIXELS) {
            const int32_t lw = labelBox.right - labelBox.left, lh = labelBox.bottom - labelBox.top;
            // The size is that of the box around the kept marks together, so several small letters
            // count as one word. A 2 by 20 line fails, while 3 by 6 is just enough.
            part.labelled = std::min(lw, lh) >= 3 && std::max(lw, lh) >= 6;
        }
        m_parts.push_back(part);
    }
}

// Takes frame coordinates, like the part boxes. -1 stands both for a point outside the frame and
// for an undrawn pixel.
int32_t MeasuredFrame::partIndex(int32_t x, int32_t y) const
{
    const int64_t cx = static_cast<int64_t>(x) - m_frame.left, cy = static_cast<int64_t>(y) - m_frame.top;
    if (cx < 0 || cy < 0 || cx >= m_frame.width || cy >= m_frame.height)
        return -1;
    return m_partOf[static_cast<std::size_t>(cy * m_frame.width + cx)];
}

int32_t MeasuredFrame::partAt(int32_t x, int32_t y, int32_t reach) const
{
    const int32_t under = partIndex(x, y);
    // A part right under the point wins at once; the search around it only helps when there is
    // none and a reach is given.
    if (under >= 0 || reach <= 0)
        return under;
    // The whole disc is searched: the first row that holds a drawn pixel may
    // lie farther off than a pixel beside the point.
    int32_t best = -1, bestDistance = reach * reach + 1;
    for (int32_t dy = -reach; dy <= reach; ++dy)
        for (int32_t dx = -reach; dx <= reach; ++dx) {
            // The best distance starts at reach squared plus 1, so a pixel exactly at the reach
            // counts: with reach 3, (3, 0) gives 9 and passes, (3, 1) gives 10 and does not. Of
            // equally near pixels the first in row order stays.
            const int32_t d = dx * dx + dy * dy;
            if (d >= bestDistance)
                continue;
            const int32_t found = partIndex(x + dx, y + dy);
            if (found >= 0) {
                best = found;
                bestDistance = d;
            }
        }
    return best;
}

bool MeasuredFrame::everyControlLabelled() const
{
    // A frame without any part of real size gives false, so an empty or failed composition never
    // passes as labelled. Small parts are ignored either way.
    bool any = false;
    for (const Part& p : m_parts) {
        if (p.realSize && !p.labelled)
            return false;
        any = any || p.realSize;
    }
    return any;
}

// Reads numbers and ranges separated by blanks: "3-5 8" gives 3, 4, 5, 8. Null gives an empty
// list, and so does a range whose end is below its start.
std::vector<int32_t> animsOf(const char* ranges)
{
    std::vector<int32_t> anims;
    std::istringstream in(ranges ? ranges : "");
    for (std::string range; in >> range;) {
        const std::size_t dash = range.find('-');
        const int32_t first = std::atoi(range.c_str());
        const int32_t last = dash == std::string::npos ? first : std::atoi(range.c_str() + dash + 1);
        for (int32_t anim = first; anim <= last; ++anim)
            anims.push_back(anim);
    }
    return anims;
}

const Controls& matchControls()
{
    // Built on the first call and kept for the rest of the program, so pointers to its elements,
    // such as those in touch areas, stay valid.
    static const Controls all = [] {
        Controls c;
        for (const MatchControls::Control* control : MatchControls::ALL)
            c.push_back(*control);
        return c;
    }();
    return all;
}

std::vector<int32_t> labelledAnims(const std::string& sheet, const Controls& controls)
{
    std::vector<int32_t> anims;
    for (const MatchControls::Control& c : controls)
        if (c.face && sheet == c.sheet)
            anims.insert(anims.end(), c.anims, c.anims + c.animCount);
    // Controls may share animations; unique() drops only neighbouring repeats, so the list must be
    // sorted first.
    std::sort(anims.begin(), anims.end());
    anims.erase(std::unique(anims.begin(), anims.end()), anims.end());
    return anims;
}

// Writes the form animsOf() reads: 3, 4, 5, 8 becomes "3-5 8". Runs are found in table order only,
// so 5, 4 stays "5 4".
std::string rangesOf(const MatchControls::Control& control)
{
    std::string out;
    for (std::size_t i = 0; i < control.animCount;) {
        std::size_t last = i;
        while (last + 1 < control.animCount && control.anims[last + 1] == control.anims[last] + 1)
            ++last;
        out += (out.empty() ? "" : " ") + std::to_string(control.anims[i]);
        if (last > i)
            out += "-" + std::to_string(control.anims[last]);
        i = last + 1;
    }
    return out;
}

bool TouchArea::contains(int32_t x, int32_t y) const
{
    if (!disc)
        return rect.contains(x, y);
    // Widened to 64 bits before squaring. A point at exactly the pick distance is outside.
    const int64_t dx = static_cast<int64_t>(cx) - x, dy = static_cast<int64_t>(cy) - y;
    return dx * dx + dy * dy < distanceSq;
}

std::vector<TouchArea> touchAreas(const OnScreen& painted, const Controls& controls)
{
    std::vector<TouchArea> areas;
    // Written as a negation so that a scale that is not a number is refused along with zero and
    // negative ones.
    if (!painted.frame || !(painted.scale > 0.0f))
        return areas;
    const MatchControls::Control* drawing = nullptr;
    for (const MatchControls::Control& c : controls) {
        if (painted.sheet != c.sheet || !c.drawnBy(painted.anim))
            continue;
        // The last matching control decides below how the painted frame takes touches, while row
        // areas are gathered from each match.
        drawing = &c;
        TouchArea row;
        // Every control the animation draws on a row takes its touch there.
        if (c.touch == MatchControls::Touch::Row && MatchControls::RowRect(c.row, row.rect))
            areas.push_back(row);
    }
    if (!drawing || drawing->touch == MatchControls::Touch::Row)
        return areas;
    const Composed& f = painted.frame->frame();
    if (f.argb.empty())
        return areas;
    // Scales a frame coordinate, rounds it and adds the origin: -10 at scale 1.5 with origin 100
    // gives 85.
    auto at = [&painted](int32_t origin, int32_t v) {
        return origin + static_cast<int32_t>(std::lround(static_cast<double>(v) * painted.scale));
    };
    TouchArea area;
    area.rect = {at(painted.x, f.left), at(painted.x, f.left + f.width), at(painted.y, f.top),
                 at(painted.y, f.top + f.height)};
    if (drawing->touch == MatchControls::Touch::Disc) {
        // An icon is painted from the top left corner of the rectangle it is
        // picked by the centre of.
        area.disc = true;
        area.cx = static_cast<int32_t>((static_cast<int64_t>(area.rect.left) + area.rect.right) / 2);
        area.cy = static_cast<int32_t>((static_cast<int64_t>(area.rect.top) + area.rect.bottom) / 2);
        area.distanceSq = drawing->pickDistanceSq;
        // Points into the caller's list, which must outlive the areas. tapMeets() compares these
        // pointers to tell whether two icons belong to the same control.
        area.control = drawing;
    }
    areas.push_back(area);
    return areas;
}

TapMeets tapMeets(const std::vector<OnScreen>& screen, int32_t x, int32_t y, const Controls& controls)
{
    // The areas of all pictures are gathered first, as an icon may lose the touch to one in
    // another picture.
    std::vector<std::vector<TouchArea>> areas;
    for (const OnScreen& p : screen)
        areas.push_back(touchAreas(p, controls));
    auto distanceSq = [x, y](const TouchArea& a) {
        const int64_t dx = static_cast<int64_t>(a.cx) - x, dy = static_cast<int64_t>(a.cy) - y;
        return dx * dx + dy * dy;
    };
    // Of the icons of one control the nearest takes the touch (the topmost of
    // those equally near).
    auto takes = [&](std::size_t k, const TouchArea& a) {
        if (!a.contains(x, y))
            return false;
        if (!a.disc)
            return true;
        // Only discs of the same control in other pictures compete. With squared distances 16 and
        // 25 the first takes the touch; when both are 16, the later picture does.
        for (std::size_t j = 0; j < areas.size(); ++j)
            for (const TouchArea& other : areas[j])
                if (j != k && other.disc && other.control == a.control &&
                    (distanceSq(other) < distanceSq(a) || (distanceSq(other) == distanceSq(a) && j > k)))
                    return false;
        return true;
    };
    TapMeets meets;
    // Later pictures lie on top, so the walk goes backwards. It ends once both the picture that
    // takes the touch and the one seen under the point are known; these may differ.
    for (std::size_t k = screen.size(); k-- > 0 && (meets.control < 0 || meets.drawn < 0);) {
        const OnScreen& p = screen[k];
        if (!p.frame || !(p.scale > 0.0f))
            continue;
        // The frame's own pixel under the point.
        const int32_t u = static_cast<int32_t>(std::floor((x - p.x) / p.scale));
        // Rounded down rather than towards zero: one pixel before the origin at scale 2 is -0.5
        // and must become -1, not pixel 0 of the frame.
        const int32_t v = static_cast<int32_t>(std::floor((y - p.y) / p.scale));
        // A faint picture never counts as seen or labelled, but its areas can still take the
        // touch.
        const int32_t part = p.faint ? -1 : p.frame->partAt(u, v);
        if (meets.drawn < 0 && part >= 0)
            meets.drawn = static_cast<int32_t>(k);
        if (meets.control >= 0)
            continue;
        for (const TouchArea& area : areas[k])
            if (takes(k, area)) {
                meets.control = static_cast<int32_t>(k);
                // The label must be on the part under the point in the very picture that takes the
                // touch; a label elsewhere in that frame does not count.
                meets.labelled = part >= 0 && p.frame->parts()[static_cast<std::size_t>(part)].labelled;
                break;
            }
    }
    return meets;
}

bool animLabelled(const ASpriteData& sheet, const Picture& picture, int32_t anim)
{
    // An animation the sheet lacks is treated as having no frames and so is not labelled.
    const int32_t frames = anim >= 0 && anim < sheet.count(ASpriteData::ANIMS) ? sheet.anim(anim).count : 0;
    bool ok = frames > 0;
    for (int32_t f = 0; ok && f < frames; ++f)
        ok = MeasuredFrame(composeAFrame(sheet, picture, anim, f)).everyControlLabelled();
    return ok;
}

// The animations of the controls on rows of the button table that do not
// draw their buttons over the rows' touch areas (or draw them on a row the
// table lacks), or draw a labelled control over the row of another control
// of their screen that they do not draw (a button the play call's level
// refuses), as "N (button B)"; "" when all do as the game takes the touch.
std::string buttonsAway(const ASpriteData& sprite, const Picture& picture, const Controls& controls)
{
    // Ordered and free of repeats, so a row that is wrong in several frames of an animation is
    // named once.
    std::map<int32_t, std::set<int32_t>> wrong;
    for (const MatchControls::Control& c : controls) {
        if (c.touch != MatchControls::Touch::Row || c.sheet != std::string(HUD_SHEET))
            continue;
        for (std::size_t i = 0; i < c.animCount; ++i) {
            const int32_t anim = c.anims[i];
            const int32_t frames = anim >= 0 && anim < sprite.count(ASpriteData::ANIMS) ? sprite.anim(anim).count : 0;
            for (int32_t f = 0; f < frames; ++f) {
                const MeasuredFrame frame(composeAFrame(sprite, picture, anim, f));
                SpriteRect area;
                // The row is measured from this control's own place, because that is where its
                // frame is drawn.
                if (!rowInFrame(c.row, c, area) || !drawnOver(frame, area))
                    wrong[anim].insert(c.row);
                // The other control's row is also taken relative to c, whose frame is being looked
                // at. This reuses area, which is no longer needed for the control's own row.
                for (const MatchControls::Control& other : controls) {
                    if (other.touch != MatchControls::Touch::Row || other.drawnBy(anim) ||
                        std::strcmp(other.screen, c.screen) != 0 || !rowInFrame(other.row, c, area))
                        continue;
                    // Here a labelled part under the centre of the row is enough; how much of the
                    // row it covers does not matter.
                    const int32_t part = frame.partAt((area.left + area.right) / 2, (area.top + area.bottom) / 2, 0);
                    if (part >= 0 && frame.parts()[part].labelled)
                        wrong[anim].insert(other.row);
                }
            }
        }
    }
    // Animation 12 with rows 3 and 5 at fault gives "12 (button 3), 12 (button 5)".
    std::string away;
    for (const auto& [anim, rows] : wrong)
        for (int32_t row : rows)
            away += (away.empty() ? "" : ", ") + std::to_string(anim) + " (button " + std::to_string(row) + ")";
    return away;
}
} // namespace controllabels
