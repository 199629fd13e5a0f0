#ifndef QBX_A_SPRITE_H_INCLUDED
#define QBX_A_SPRITE_H_INCLUDED

#include <cstddef>
#include <cstdint>

class IStreamBase;

namespace vdr
{
namespace video
{
class IVideoDriver;
class ITexture;
class IImage;
} // namespace video
} // namespace vdr

//! Left, right, top, bottom; a point is inside with its bounds included.
struct SpriteRect
{
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    bool contains(int32_t x, int32_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

//! A ".bsprite" file kept whole in memory; records are decoded from it on
//! access (little-endian, unaligned).
class ASpriteData
{
public:
    static constexpr std::size_t HEADER_SIZE = 56;
    enum Table
    {
        IMAGES,
        MODULES,
        FRAME_RECTS,
        FRAMES,
        FMODULES,
        ANIMS,
        AFRAMES,
        TABLE_COUNT
    };
    static const uint32_t RECORD_SIZE[TABLE_COUNT];

    struct Image
    {
        uint32_t width, palette, pixels;
    };
    struct Module
    {
        uint8_t kind, image;
        int16_t x, y, width, height;
    };
    struct Frame
    {
        int16_t count;
        SpriteRect box;
        int16_t firstFModule, firstRect;
        uint32_t name;
    };
    struct FModule
    {
        uint16_t id;
        int16_t ox, oy;
        uint8_t flags;
    };
    struct Anim
    {
        int16_t count, firstAFrame;
        uint32_t name;
    };
    struct AFrame
    {
        uint16_t frame, duration;
        int16_t ox, oy;
        uint8_t flags;
    };

    //! Frame module flag bit that makes it a sub-frame reference.
    static constexpr uint8_t FM_SUBFRAME = 0x08;
    //! Deepest chain of sub-frame references accepted.
    static constexpr int MAX_NESTING = 8;
    //! Longest name accepted, terminator excluded.
    static constexpr std::size_t MAX_NAME = 255;

    ASpriteData() = default;
    ASpriteData(const uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    //! Checks every count, offset and index against the block; false with
    //! the reason in why (a static text) when the file is not sound.
    bool validate(const char** why) const;

    bool empty() const { return m_bytes == nullptr; }
    const uint8_t* bytes() const { return m_bytes; }
    std::size_t size() const { return m_size; }
    //! Record counts of the header; 0 for an empty sprite.
    int32_t count(Table t) const;

    Image image(int32_t n) const;
    Module module(int32_t n) const;
    const uint8_t* frameRect(int32_t n) const;
    Frame frame(int32_t n) const;
    FModule fmodule(int32_t n) const;
    Anim anim(int32_t n) const;
    AFrame aframe(int32_t n) const;
    //! The NUL-terminated text at a checked offset, "" when it is outside.
    const char* text(uint32_t offset) const;

    uint32_t u32(std::size_t at) const;
    uint16_t u16(std::size_t at) const;

private:
    std::size_t record(Table t, int32_t n) const;
    bool nestingOk(int32_t frame, int depth, uint8_t* state) const;

    const uint8_t* m_bytes = nullptr;
    std::size_t m_size = 0;
};

//! A sprite sheet over its picture: modules cut from the picture, frames of
//! placed modules, animations of timed frames, painted through the driver.
class ASprite
{
public:
    // Paint flags.
    static constexpr uint32_t FLAG_FLIP_X = 0x10;
    static constexpr uint32_t FLAG_FLIP_Y = 0x20;
    static constexpr uint32_t FLAG_MAKE_IMAGE = 0x100;
    //! The transform bits of a frame module's or an animation frame's flags
    //! in the file, and the shift that lays them on FLAG_FLIP_X and
    //! FLAG_FLIP_Y of the paint flags (which they toggle).
    static constexpr uint32_t FILE_TRANSFORM_MASK = 0x0F;
    static constexpr uint32_t FILE_TRANSFORM_SHIFT = 4;
    //! Bits of an animation frame's flags that mirror its offset when the
    //! sprite paints through a texture.
    static constexpr uint32_t AFRAME_MIRROR_OFFSET_X = 0x10;
    static constexpr uint32_t AFRAME_MIRROR_OFFSET_Y = 0x20;
    static constexpr uint8_t MODULE_MARKER = 5;

    //! Told of every animation frame painted to the screen through the
    //! sheet's texture, with the arguments of PaintAFrame (the scripted
    //! player records from it what each frame shows, and where).
    using PaintListener = void (*)(const ASprite& sheet, int32_t anim, int32_t aframe, int32_t x, int32_t y,
                                   uint32_t flags, float scale, uint8_t alpha);
    //! Null: nobody is told.
    static void SetPaintListener(PaintListener listener) { s_paintListener = listener; }

    //! The compose buffer of CreateAFrameTexture (ARGB), null when unused.
    static uint32_t* s_MakeImageBuffer;
    static int32_t s_MakeImageBuffer_SizeX;
    static int32_t s_MakeImageBuffer_SizeY;

    //! Reads the ".bsprite" file (a resource) and its picture: the given
    //! name, else the file's name with "png", "bmp", "tga" then "psd". The
    //! driver defaults to the application's. A file that cannot be opened
    //! gives an empty sprite; a file that is not sound is refused with a log
    //! line and gives an empty sprite too.
    ASprite(const char* file, const char* picture, bool cpuImage, vdr::video::IVideoDriver* driver = nullptr);
    //! Uses the caller's block in place (checked as a file is); no picture.
    ASprite(const uint8_t* block, std::size_t size);
    //! Reads the whole stream into an owned block; no picture.
    explicit ASprite(IStreamBase* stream);
    ASprite();
    //! Shares the other's block and picture; must not outlive it.
    ASprite(const ASprite& other);
    ASprite& operator=(const ASprite&) = delete;
    virtual ~ASprite();

    const ASpriteData& data() const { return m_data; }
    vdr::video::ITexture* getTexture() const { return m_texture; }
    vdr::video::IImage* getImage() const { return m_image; }

    int32_t GetAnimDuration(int32_t anim) const;
    int32_t GetAFrame(int32_t anim, int32_t time) const;
    int32_t GetAFrameTime(int32_t anim, int32_t n) const;
    int32_t GetFrameFromAFrame(int32_t anim, int32_t n) const;
    int32_t GetModuleFromAFrame(int32_t frame, int32_t n) const;
    SpriteRect GetFrameBoundingRect(int32_t frame) const;
    int32_t GetFrameWidth(int32_t frame) const;
    int32_t GetFrameHeight(int32_t frame) const;
    //! The 16 bytes of frame rectangle n of the frame, null outside the table.
    const uint8_t* GetFrameRect(int32_t frame, int32_t n) const;
    ASpriteData::Anim GetAnim(int32_t n) const { return m_data.anim(n); }
    ASpriteData::Frame GetFrame(int32_t n) const { return m_data.frame(n); }
    ASpriteData::FModule GetFModule(int32_t n) const { return m_data.fmodule(n); }
    ASpriteData::Module GetModule(int32_t n) const { return m_data.module(n); }
    ASpriteData::AFrame GetAFrame(int32_t n) const { return m_data.aframe(n); }
    int32_t GetAnimIdx(const char* name) const;
    int32_t GetFrameIdx(const char* name) const;
    int32_t GetModuleIdx(const char* name) const;
    int32_t GetNumberOfFrameMarkers(int32_t frame) const;
    //! Writes x, y pairs of the markers of the frame.
    void GetFrameMarkers(int32_t frame, int32_t* pairs) const;
    bool GetPixelInfoInFrame(int32_t frame, int32_t x, int32_t y, int32_t* fmodule, uint32_t* colour) const;
    static int32_t GetTransformFromFlags(uint32_t flags);

    void PaintModule(int32_t module, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha);
    void PaintFModule(int32_t frame, int32_t fmodule, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha);
    void PaintFrame(int32_t frame, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha);
    void PaintAFrame(int32_t anim, int32_t aframe, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha);
    //! The extent frame aframe of the animation paints through the texture at
    //! the origin and scale 1; empty (left above right) without a texture.
    SpriteRect GetAnimFrameBoundingRect(int32_t anim, int32_t aframe) const;
    //! A square texture showing the frame (anim -1: c is a frame number),
    //! held by the driver's texture cache; null without a CPU image.
    vdr::video::ITexture* CreateAFrameTexture(int32_t anim, int32_t c, uint8_t unused);

private:
    //! The paint flags a frame module's or animation frame's file flags toggle.
    static uint32_t fileTransformFlags(uint32_t fileFlags)
    {
        return (fileFlags & FILE_TRANSFORM_MASK) << FILE_TRANSFORM_SHIFT;
    }
    void adopt(uint8_t* block, std::size_t size);
    void loadPicture(const char* file, const char* picture, bool cpuImage);
    //! Calls visit(module, x, y, flags) for each module the frame (or one
    //! frame module of it) places at (x, y), sub-frames included, in painting order.
    template <class Visit>
    void placeFrame(int32_t frame, int32_t x, int32_t y, uint32_t flags, float scale, int depth, Visit& visit) const;
    template <class Visit>
    void placeFModule(int32_t frame, int32_t fmodule, int32_t x, int32_t y, uint32_t flags, float scale, int depth,
                      Visit& visit) const;
    void paintFrameModules(int32_t frame, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha, int depth);
    void paintFModuleAtDepth(int32_t frame, int32_t fmodule, int32_t x, int32_t y, uint32_t flags, float scale,
                             uint8_t alpha, int depth);
    void composeModule(const ASpriteData::Module& m, int32_t x, int32_t y, uint32_t flags);
    bool validFrame(int32_t f) const { return f >= 0 && f < m_data.count(ASpriteData::FRAMES); }
    bool validAnim(int32_t a) const { return a >= 0 && a < m_data.count(ASpriteData::ANIMS); }

    static PaintListener s_paintListener;

    ASpriteData m_data;
    uint8_t* m_ownBlock = nullptr;
    bool m_ownsPicture = false;
    vdr::video::IVideoDriver* m_driver = nullptr;
    vdr::video::ITexture* m_texture = nullptr;
    vdr::video::IImage* m_image = nullptr;
};

#endif
