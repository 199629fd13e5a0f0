/*
 * Gives SWF tag numbers a symbolic constant and a printable name. The enum fixes the numbers, the
 * table pairs each enumerator with its text, and the lookup walks that table from a raw code to
 * its name. All of it is constant data, so there is no setup call, no order of calls and no
 * locking to think of. The enum and the table are kept in step by hand: an enumerator without a
 * row still compiles, but its name comes back as null.
 */
#ifndef KX_TAGS_H_INCLUDED
#define KX_TAGS_H_INCLUDED

namespace kxswf
{
//! The codes of the SWF tags that the player reads or the tools know, with
//! their names: one table for the player's tag loop and for the tools that
//! write and list movies.
enum tag_code : int
{
    // The values are the numbers stored in movie files, so they must never be renumbered. They
    // have gaps (2 is followed by 4, 15 by 17), so they can't serve as indexes into the table.
    // Zero is a real tag, the one that closes a tag list, and not a "no tag" value.
    TAG_END = 0,
    TAG_SHOW_FRAME = 1,
    TAG_DEFINE_SHAPE = 2,
    TAG_PLACE_OBJECT = 4,
    TAG_REMOVE_OBJECT = 5,
    TAG_DEFINE_BITS = 6,
    TAG_DEFINE_BUTTON = 7,
    TAG_JPEG_TABLES = 8,
    TAG_SET_BACKGROUND_COLOR = 9,
    TAG_DEFINE_FONT = 10,
    TAG_DEFINE_TEXT = 11,
    TAG_DO_ACTION = 12,
    TAG_DEFINE_FONT_INFO = 13,
    TAG_DEFINE_SOUND = 14,
    TAG_START_SOUND = 15,
    TAG_DEFINE_BUTTON_SOUND = 17,
    TAG_SOUND_STREAM_HEAD = 18,
    TAG_SOUND_STREAM_BLOCK = 19,
    TAG_DEFINE_BITS_LOSSLESS = 20,
    TAG_DEFINE_BITS_JPEG2 = 21,
    TAG_DEFINE_SHAPE2 = 22,
    TAG_PROTECT = 24,
    TAG_PLACE_OBJECT2 = 26,
    TAG_REMOVE_OBJECT2 = 28,
    TAG_DEFINE_SHAPE3 = 32,
    TAG_DEFINE_TEXT2 = 33,
    TAG_DEFINE_BUTTON2 = 34,
    TAG_DEFINE_BITS_JPEG3 = 35,
    TAG_DEFINE_BITS_LOSSLESS2 = 36,
    TAG_DEFINE_EDIT_TEXT = 37,
    TAG_DEFINE_SPRITE = 39,
    TAG_FRAME_LABEL = 43,
    TAG_SOUND_STREAM_HEAD2 = 45,
    TAG_DEFINE_MORPH_SHAPE = 46,
    TAG_DEFINE_FONT2 = 48,
    TAG_EXPORT_ASSETS = 56,
    TAG_IMPORT_ASSETS = 57,
    TAG_ENABLE_DEBUGGER = 58,
    TAG_DO_INIT_ACTION = 59,
    TAG_DEFINE_VIDEO_STREAM = 60,
    TAG_VIDEO_FRAME = 61,
    TAG_DEFINE_FONT_INFO2 = 62,
    TAG_ENABLE_DEBUGGER2 = 64,
    TAG_SCRIPT_LIMITS = 65,
    TAG_SET_TAB_INDEX = 66,
    TAG_FILE_ATTRIBUTES = 69,
    TAG_PLACE_OBJECT3 = 70,
    TAG_IMPORT_ASSETS2 = 71,
    TAG_DEFINE_FONT_ALIGN_ZONES = 73,
    TAG_CSM_TEXT_SETTINGS = 74,
    TAG_DEFINE_FONT3 = 75,
    TAG_SYMBOL_CLASS = 76,
    TAG_METADATA = 77,
    TAG_DEFINE_SCALING_GRID = 78,
    TAG_DO_ABC = 82,
    TAG_DEFINE_SHAPE4 = 83,
    TAG_DEFINE_MORPH_SHAPE2 = 84,
    TAG_DEFINE_SCENE_AND_FRAME_LABEL_DATA = 86,
    TAG_DEFINE_BINARY_DATA = 87,
    TAG_DEFINE_FONT_NAME = 88,
    TAG_START_SOUND2 = 89,
    TAG_DEFINE_BITS_JPEG4 = 90,
    TAG_DEFINE_FONT4 = 91,
    // Stands well apart from the run that ends at 91, yet still fits the 10 bits that an SWF
    // record header gives a tag code (at most 1023).
    TAG_NATIVE_IMAGE = 200,
};

struct tag_entry
{
    // A plain int, so a number read from a movie is compared without a cast, even one that matches
    // no enumerator.
    int code;
    const char* name;
};

// Being inline, the table is one object shared by all the sources that include the header. Rows
// follow the enum's order for the reader's sake; the lookup does not depend on it.
inline constexpr tag_entry k_tag_table[] = {
    {TAG_END, "End"},
    {TAG_SHOW_FRAME, "ShowFrame"},
    {TAG_DEFINE_SHAPE, "DefineShape"},
    {TAG_PLACE_OBJECT, "PlaceObject"},
    {TAG_REMOVE_OBJECT, "RemoveObject"},
    {TAG_DEFINE_BITS, "DefineBits"},
    {TAG_DEFINE_BUTTON, "DefineButton"},
    {TAG_JPEG_TABLES, "JPEGTables"},
    {TAG_SET_BACKGROUND_COLOR, "SetBackgroundColor"},
    {TAG_DEFINE_FONT, "DefineFont"},
    {TAG_DEFINE_TEXT, "DefineText"},
    {TAG_DO_ACTION, "DoAction"},
    {TAG_DEFINE_FONT_INFO, "DefineFontInfo"},
    {TAG_DEFINE_SOUND, "DefineSound"},
    {TAG_START_SOUND, "StartSound"},
    {TAG_DEFINE_BUTTON_SOUND, "DefineButtonSound"},
    {TAG_SOUND_STREAM_HEAD, "SoundStreamHead"},
    {TAG_SOUND_STREAM_BLOCK, "SoundStreamBlock"},
    {TAG_DEFINE_BITS_LOSSLESS, "DefineBitsLossless"},
    {TAG_DEFINE_BITS_JPEG2, "DefineBitsJPEG2"},
    {TAG_DEFINE_SHAPE2, "DefineShape2"},
    {TAG_PROTECT, "Protect"},
    {TAG_PLACE_OBJECT2, "PlaceObject2"},
    {TAG_REMOVE_OBJECT2, "RemoveObject2"},
    {TAG_DEFINE_SHAPE3, "DefineShape3"},
    {TAG_DEFINE_TEXT2, "DefineText2"},
    {TAG_DEFINE_BUTTON2, "DefineButton2"},
    {TAG_DEFINE_BITS_JPEG3, "DefineBitsJPEG3"},
    {TAG_DEFINE_BITS_LOSSLESS2, "DefineBitsLossless2"},
    {TAG_DEFINE_EDIT_TEXT, "DefineEditText"},
    {TAG_DEFINE_SPRITE, "DefineSprite"},
    {TAG_FRAME_LABEL, "FrameLabel"},
    {TAG_SOUND_STREAM_HEAD2, "SoundStreamHead2"},
    {TAG_DEFINE_MORPH_SHAPE, "DefineMorphShape"},
    {TAG_DEFINE_FONT2, "DefineFont2"},
    {TAG_EXPORT_ASSETS, "ExportAssets"},
    {TAG_IMPORT_ASSETS, "ImportAssets"},
    {TAG_ENABLE_DEBUGGER, "EnableDebugger"},
    {TAG_DO_INIT_ACTION, "DoInitAction"},
    {TAG_DEFINE_VIDEO_STREAM, "DefineVideoStream"},
    {TAG_VIDEO_FRAME, "VideoFrame"},
    {TAG_DEFINE_FONT_INFO2, "DefineFontInfo2"},
    {TAG_ENABLE_DEBUGGER2, "EnableDebugger2"},
    {TAG_SCRIPT_LIMITS, "ScriptLimits"},
    {TAG_SET_TAB_INDEX, "SetTabIndex"},
    {TAG_FILE_ATTRIBUTES, "FileAttributes"},
    {TAG_PLACE_OBJECT3, "PlaceObject3"},
    {TAG_IMPORT_ASSETS2, "ImportAssets2"},
    {TAG_DEFINE_FONT_ALIGN_ZONES, "DefineFontAlignZones"},
    {TAG_CSM_TEXT_SETTINGS, "CSMTextSettings"},
    {TAG_DEFINE_FONT3, "DefineFont3"},
    {TAG_SYMBOL_CLASS, "SymbolClass"},
    {TAG_METADATA, "Metadata"},
    {TAG_DEFINE_SCALING_GRID, "DefineScalingGrid"},
    {TAG_DO_ABC, "DoABC"},
    {TAG_DEFINE_SHAPE4, "DefineShape4"},
    {TAG_DEFINE_MORPH_SHAPE2, "DefineMorphShape2"},
    {TAG_DEFINE_SCENE_AND_FRAME_LABEL_DATA, "DefineSceneAndFrameLabelData"},
    {TAG_DEFINE_BINARY_DATA, "DefineBinaryData"},
    {TAG_DEFINE_FONT_NAME, "DefineFontName"},
    {TAG_START_SOUND2, "StartSound2"},
    {TAG_DEFINE_BITS_JPEG4, "DefineBitsJPEG4"},
    {TAG_DEFINE_FONT4, "DefineFont4"},
    {TAG_NATIVE_IMAGE, "NativeImage"},
};

//! The name of a tag code; null for a code the table does not hold.
inline const char* tag_code_name(int code)
{
    // A linear search in which the first matching row wins: 26 gives "PlaceObject2", while 3
    // passes every row and falls out of the loop. The result points at a string literal, so it
    // stays valid for the whole run and is not to be freed.
    for (const tag_entry& e : k_tag_table)
        if (e.code == code)
            return e.name;
    // Callers that print the name must test for this first, since an unlisted code can come
    // straight from a movie.
    return nullptr;
}
} // namespace kxswf

#endif
