// The SWF writer's movie of every tag kind (SwfWriter.h), for robustness
// tests and fuzz seeds.
#include "SwfWriter.h"
#include "SwfBytes.h"

namespace swfwriter
{
using namespace kxswf;

Movie every_tag_movie()
{
    Movie m;
    m.add(TAG_FILE_ATTRIBUTES, file_attributes(0x18));
    m.add(TAG_METADATA, metadata("<rdf:RDF/>"));
    m.add(TAG_SET_BACKGROUND_COLOR, set_background_color(Rgba{0x20, 0x40, 0x60, 255}));
    m.add(TAG_PROTECT, {});
    m.add(TAG_ENABLE_DEBUGGER, enable_debugger(TAG_ENABLE_DEBUGGER, "secret"));
    m.add(TAG_ENABLE_DEBUGGER2, enable_debugger(TAG_ENABLE_DEBUGGER2, "secret"));
    m.add(TAG_JPEG_TABLES, jpeg_tables());
    const Rect box{0, 400, 0, 300};
    m.add(TAG_DEFINE_SHAPE, define_shape_rect(1, TAG_DEFINE_SHAPE, box, Rgba{255, 0, 0, 255}));
    m.add(TAG_DEFINE_SHAPE2, define_shape_rect(2, TAG_DEFINE_SHAPE2, box, Rgba{0, 255, 0, 255}));
    m.add(TAG_DEFINE_SHAPE3, define_shape_rect(3, TAG_DEFINE_SHAPE3, box, Rgba{0, 0, 255, 128}));
    m.add(TAG_DEFINE_SHAPE4, define_shape_rect(4, TAG_DEFINE_SHAPE4, box, Rgba{9, 9, 9, 255}));
    m.add(TAG_DEFINE_MORPH_SHAPE, define_morph_shape(5, TAG_DEFINE_MORPH_SHAPE));
    m.add(TAG_DEFINE_MORPH_SHAPE2, define_morph_shape(6, TAG_DEFINE_MORPH_SHAPE2));
    m.add(TAG_DEFINE_BITS, define_bits_jpeg(7, TAG_DEFINE_BITS));
    m.add(TAG_DEFINE_BITS_JPEG2, define_bits_jpeg(8, TAG_DEFINE_BITS_JPEG2));
    m.add(TAG_DEFINE_BITS_JPEG3, define_bits_jpeg(9, TAG_DEFINE_BITS_JPEG3));
    m.add(TAG_DEFINE_BITS_LOSSLESS,
          define_bits_lossless(10, TAG_DEFINE_BITS_LOSSLESS, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
    m.add(TAG_DEFINE_BITS_LOSSLESS2,
          define_bits_lossless(11, TAG_DEFINE_BITS_LOSSLESS2, 2, 2, {0x80FF0000, 0x8000FF00, 0x800000FF, 0x00000000}));
    m.add(TAG_NATIVE_IMAGE, define_native_image(12, 1, 1));
    m.add(TAG_DEFINE_FONT, define_font(13, TAG_DEFINE_FONT, "Plain"));
    m.add(TAG_DEFINE_FONT2, define_font(14, TAG_DEFINE_FONT2, "Arial"));
    m.add(TAG_DEFINE_FONT3, define_font(15, TAG_DEFINE_FONT3, "Arial"));
    m.add(TAG_DEFINE_FONT_INFO, define_font_info(13, TAG_DEFINE_FONT_INFO, "Plain", 0));
    m.add(TAG_DEFINE_FONT_INFO2, define_font_info(13, TAG_DEFINE_FONT_INFO2, "Plain", 0));
    m.add(TAG_DEFINE_FONT_ALIGN_ZONES, define_font_align_zones(15));
    m.add(TAG_DEFINE_FONT_NAME, define_font_name(15, "Arial", "(c)"));
    m.add(TAG_DEFINE_TEXT, define_text(16, TAG_DEFINE_TEXT));
    m.add(TAG_DEFINE_TEXT2, define_text(17, TAG_DEFINE_TEXT2));
    m.add(TAG_DEFINE_EDIT_TEXT, define_edit_text(18, "score", "0"));
    m.add(TAG_CSM_TEXT_SETTINGS, csm_text_settings(18));
    m.add(TAG_DEFINE_SOUND, define_sound(19, 8));
    m.add(TAG_SOUND_STREAM_HEAD, sound_stream_head(TAG_SOUND_STREAM_HEAD, 3, 100));
    m.add(TAG_SOUND_STREAM_HEAD2, sound_stream_head(TAG_SOUND_STREAM_HEAD2, 2, 576));
    m.add(TAG_DEFINE_VIDEO_STREAM, define_video_stream(20, 2, 16, 16));

    Actions press;
    press.push({Actions::Push::str("pressed")}).trace().end();
    m.add(TAG_DEFINE_BUTTON, define_button(21, 1, press.bytes()));
    m.add(TAG_DEFINE_BUTTON2, define_button_2(22, 2, press.bytes()));
    m.add(TAG_DEFINE_BUTTON_SOUND, define_button_sound(21));

    // Actions of every kind: a constant pool, every push type, branches,
    // functions of both forms, With and the get-URL actions.
    Actions body;
    body.push({Actions::Push::reg(1)}).trace().end();
    Actions with_body;
    with_body.push({Actions::Push::str("_x")}).op(0x1C).op(0x17).end();
    Actions a;
    a.constant_pool({"counter", "_root", "fscommand"})
        .push({Actions::Push::str("s"), Actions::Push::flt(1.5f), Actions::Push::null(), Actions::Push::undef(),
               Actions::Push::reg(0), Actions::Push::boolean(true), Actions::Push::dbl(2.25),
               Actions::Push::integer(-7), Actions::Push::constant(0), Actions::Push::constant(300)})
        .label("loop")
        .push({Actions::Push::constant(0), Actions::Push::integer(1)})
        .op(0x1D)
        .push({Actions::Push::boolean(false)})
        .branch_if("done")
        .jump("loop")
        .label("done")
        .define_function("f", {"a", "b"}, body)
        .define_function_2("g", 4, 0x0002, {{1, "x"}, {0, "y"}}, body)
        .push({Actions::Push::constant(1)})
        .op(0x1C)
        .with(with_body)
        .get_url("FSCommand:quit", "")
        .push({Actions::Push::str("movie.swf"), Actions::Push::str("_level0")})
        .get_url_2(0x40)
        .trace()
        .end();

    Movie sprite;
    sprite.add(TAG_FRAME_LABEL, frame_label("inner"));
    Placement inner;
    inner.id = 1;
    inner.depth = 1;
    sprite.add(TAG_PLACE_OBJECT2, place_object_2(inner));
    sprite.show_frame();
    sprite.add(TAG_DO_ACTION, do_action(a));
    sprite.show_frame();
    Movie outer;
    outer.add(TAG_DEFINE_SPRITE, define_sprite(23, 2, sprite.tags()));
    outer.show_frame();
    m.add(TAG_DEFINE_SPRITE, define_sprite(24, 1, outer.tags()));

    m.add(TAG_EXPORT_ASSETS, export_assets({{24, "Clip"}, {15, "MainFont"}, {11, "Picture"}, {19, "Beep"}}));
    m.add(TAG_IMPORT_ASSETS, import_assets("library.swf", {{30, "Shared"}}));
    m.add(TAG_SYMBOL_CLASS, symbol_class({{0, "Main"}, {24, "Clip"}}));
    m.add(TAG_DO_ABC, do_abc(1, "frame1", Bytes{0x10, 0x00, 0x2E, 0x00}));
    m.add(TAG_DEFINE_SCENE_AND_FRAME_LABEL_DATA, scene_and_frame_labels({{0, "Scene 1"}}, {{0, "start"}, {2, "end"}}));
    m.add(TAG_DO_INIT_ACTION, do_init_action(24, a));

    m.add(TAG_FRAME_LABEL, frame_label("start"));
    m.add(TAG_PLACE_OBJECT, place_object(1, 1, Matrix()));
    Placement p;
    p.id = 24;
    p.depth = 2;
    p.has_matrix = true;
    p.matrix.tx = 100;
    p.matrix.sx = 2;
    p.has_cxform = true;
    p.cxform.has_mult = true;
    p.cxform.mult[3] = 128;
    p.ratio = 3;
    p.name = "clip";
    ClipAction load;
    load.events = 0x00000001; // load
    load.actions = press.bytes();
    ClipAction key;
    key.events = 0x00020000; // key press
    key.key_code = 13;
    key.actions = press.bytes();
    p.clip_actions = {load, key};
    m.add(TAG_PLACE_OBJECT2, place_object_2(p));
    Placement mask;
    mask.id = 2;
    mask.depth = 3;
    mask.clip_depth = 5;
    mask.filters = {Filter{0}, Filter{1}, Filter{2}};
    mask.blend_mode = 3;
    mask.cache_as_bitmap = true;
    mask.clip_actions = {load};
    m.add(TAG_PLACE_OBJECT3, place_object_2(mask, 70));
    m.add(TAG_DO_ACTION, do_action(a));
    m.add(TAG_START_SOUND, start_sound(19));
    m.add(TAG_SOUND_STREAM_BLOCK, sound_stream_block(2, Bytes(16, 0x11)));
    m.add(TAG_VIDEO_FRAME, video_frame(20, 0));
    m.add(TAG_SET_TAB_INDEX, set_tab_index(2, 1));
    m.show_frame();

    Placement moved;
    moved.depth = 2;
    moved.move = true;
    moved.has_matrix = true;
    moved.matrix.tx = 300;
    m.add(TAG_PLACE_OBJECT2, place_object_2(moved));
    m.add(TAG_REMOVE_OBJECT, remove_object(1, 1));
    m.add(TAG_REMOVE_OBJECT2, remove_object_2(3));
    m.add(1023, Bytes(70, 0x5A), true);
    m.show_frame();
    m.add(TAG_FRAME_LABEL, frame_label("end"));
    m.show_frame();
    m.end();
    return m;
}
} // namespace swfwriter
