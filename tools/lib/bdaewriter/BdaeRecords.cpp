/*
 * Describes the layout of a scene file as a walk over its records, on which a Visitor acts.
 * visitRoot starts at the root and gives the Visitor names, offsets and types of fields, with a
 * callback for each kind of nested record; inside a callback the nested record is the current one.
 * Numbers the Visitor returns steer the walk, so types, kinds and counts are visited before the
 * data that depends on them. Places taken with here are carried down, so that links can be treated
 * as record numbers in a list of the root, an effect or an animation.
 */
#include "BdaeRecords.h"

#include <algorithm>
#include <vector>

#include "collada/SCollada.h"

namespace bdae
{

using namespace vdr::collada;

// Offsets and sizes are taken from the structs themselves, so the walk follows a change in their
// layout without new numbers here.
#define AT(type, field) static_cast<uint32_t>(offsetof(type, field))
#define SIZE(type) static_cast<uint32_t>(sizeof(type))

// Text falls under the default of 4 because an array of texts holds links to them, not their
// characters.
uint32_t elemSize(Elem e)
{
    switch (e) {
    case Elem::U8:
    case Elem::S8:
        return 1;
    case Elem::U16:
    case Elem::S16:
        return 2;
    default:
        return 4;
    }
}

namespace
{

//! How one key of an output (or tangent) source is laid out, by channel type.
struct KeyLayout
{
    Elem elem;
    uint32_t count;
};

// A source stores a count of keys but not how wide a key is, so the channel type decides. Ten
// rotation keys are 10 * 4 = 40 floats, ten light colours 10 * 3 = 30 bytes. Types without a case
// count as one float per key, so a type with wider keys needs its own case or its values are cut
// short.
KeyLayout keyLayout(uint32_t channelType)
{
    switch (channelType) {
    case SChannel::POSITION:
    case SChannel::SCALE:
    case 32:
    case 38:
        return {Elem::F32, 3};
    case SChannel::ROTATION:
        return {Elem::F32, 4};
    case SChannel::TEXTURE_LIST:
        return {Elem::U32, 1};
    case SChannel::LIGHT_COLOR:
        return {Elem::U8, 3};
    case SChannel::DIFFUSE_COLOR:
    case SChannel::AMBIENT_COLOR:
        return {Elem::U8, 4};
    default:
        return {Elem::F32, 1};
    }
}

// Target for links into one of the root's lists. These are stored as a count and then a link,
// hence counted is true. The stride is the record size, which turns a distance between addresses
// into a record number.
IndexTarget rootList(const Place& root, uint32_t offset, uint32_t stride, bool nullable = false)
{
    return IndexTarget{root, offset, true, stride, nullable};
}

void visitMaterialBinding(Visitor& v, uint32_t)
{
    v.text("file", AT(SMaterialBinding, File));
    v.text("reference", AT(SMaterialBinding, Reference));
    v.integer("index", AT(SMaterialBinding, Index), Elem::S32);
}

void visitInstanceController(Visitor& v, uint32_t)
{
    v.text("reference", AT(SInstanceController, Reference));
    v.list("materials", AT(SInstanceController, Materials), SIZE(SMaterialBinding), visitMaterialBinding);
    v.integer("renderingLayer", AT(SInstanceController, RenderingLayer), Elem::U32);
}

void visitInstance(Visitor& v, uint32_t)
{
    // The type is visited first because it decides which struct the instance link leads to; with
    // the wrong struct the fields would be looked up at the wrong offsets.
    const uint32_t type = static_cast<uint32_t>(v.integer("type", AT(SInstance, Type), Elem::U32));
    switch (type) {
    case SInstance::CONTROLLER:
        v.record("instance", AT(SInstance, Instance), SIZE(SInstanceController), visitInstanceController);
        break;
    case SInstance::GEOMETRY:
        v.record("instance", AT(SInstance, Instance), SIZE(SInstanceGeometry), [](Visitor& v, uint32_t) {
            v.text("file", AT(SInstanceGeometry, File));
            v.text("reference", AT(SInstanceGeometry, Reference));
            v.list("materials", AT(SInstanceGeometry, Materials), SIZE(SMaterialBinding), visitMaterialBinding);
            v.integer("renderingLayer", AT(SInstanceGeometry, RenderingLayer), Elem::U32);
        });
        break;
    case SInstance::EMITTER:
        v.record("instance", AT(SInstance, Instance), SIZE(SInstanceEmitter), [](Visitor& v, uint32_t) {
            v.text("reference", AT(SInstanceEmitter, Reference));
            v.list("materials", AT(SInstanceEmitter, Materials), SIZE(SMaterialBinding), visitMaterialBinding);
            v.integer("renderingLayer", AT(SInstanceEmitter, RenderingLayer), Elem::U32);
            v.valueList("forces", AT(SInstanceEmitter, Forces), Elem::Text);
        });
        break;
    default:
        // Cameras, lights, forces, visual scenes and the types no builder
        // reads: a reference by identifier.
        v.record("instance", AT(SInstance, Instance), SIZE(SInstanceRef),
                 [](Visitor& v, uint32_t) { v.text("reference", AT(SInstanceRef, Reference)); });
        break;
    }
}

// Reaches itself through the children list, so the walk goes as deep as the node tree. There is no
// depth limit here: ending a tree that loops is up to the Visitor, as Dumper does with its own
// limit.
void visitNode(Visitor& v, uint32_t)
{
    v.text("uid", AT(SNode, UID));
    v.text("name", AT(SNode, Name));
    v.text("scopeId", AT(SNode, ScopeId));
    v.fixed("position", AT(SNode, Position), Elem::F32, 3);
    v.fixed("rotation", AT(SNode, Rotation), Elem::F32, 4);
    v.fixed("scale", AT(SNode, Scale), Elem::F32, 3);
    v.integer("visibility", AT(SNode, Visibility), Elem::U32, 1);
    v.list("children", AT(SNode, Children), SIZE(SNode), visitNode);
    v.list("instances", AT(SNode, Instances), SIZE(SInstance), visitInstance);
    v.record("userProperty", AT(SNode, UserProperty), SIZE(SUserProperty),
             [](Visitor& v, uint32_t) { v.text("text", AT(SUserProperty, Text)); });
}

// Hands the channel type back through the reference, because visitAnimation needs it to lay out
// the key values. When the Visitor skips the callback, as Dumper does for a null link, type keeps
// the value the caller gave it.
void visitChannel(Visitor& v, uint32_t& type)
{
    v.record("channel", AT(SAnimation, Channel), SIZE(SChannel), [&type](Visitor& v, uint32_t) {
        v.text("target", AT(SChannel, Target));
        type = static_cast<uint32_t>(v.integer("type", AT(SChannel, ChannelType), Elem::U32));
        v.integer("subIndex", AT(SChannel, SubIndex), Elem::U8);
    });
}

//! A regular animation, or (imageList) the embedded animation of an image
//! file list, whose three sources are the key times, the texture slots and
//! the file names and whose tangent fields no pass touches.
void visitAnimation(Visitor& v, bool imageList)
{
    // Taken while the animation is still the current record. Inside the sampler callback here
    // would give the sampler, and source links would be measured from the wrong owner.
    const Place self = v.here();
    v.text("id", AT(SAnimation, Id));
    uint32_t type = 0;
    visitChannel(v, type);

    // Sources has no count directly in front of its link, so counted is false and the link is read
    // at the offset itself. Of the sampler's links only the tangents may be null.
    const IndexTarget sources{self, AT(SAnimation, Sources), false, SIZE(SSource), false};
    IndexTarget tangents = sources;
    tangents.nullable = true;
    // Which source each sampler names, so that each is dumped with its layout.
    enum Role
    {
        Unused,
        Times,
        Keys
    };
    // The number of sources follows from the highest one a sampler names. A sampler with input 0,
    // output 2 and no tangents gives Times, Unused, Keys, so three sources are visited.
    std::vector<Role> roles;
    // Links that are null or match no record come as negative numbers and are passed over. The
    // upper bound keeps a damaged link from growing roles beyond 65536 entries.
    auto use = [&roles](int32_t i, Role r) {
        if (i < 0 || i > 0xffff)
            return;
        if (roles.size() <= static_cast<size_t>(i))
            roles.resize(i + 1, Unused);
        // Times wins over Keys in whichever order they come, so a source used both as input and as
        // output is read as times.
        if (roles[i] != Times)
            roles[i] = r;
    };
    // The samplers must be visited before the sources, since this callback fills roles.
    v.list("samplers", AT(SAnimation, SamplerCount), SIZE(SSampler), [&](Visitor& v, uint32_t) {
        v.integer("interpolation", AT(SSampler, Interpolation), Elem::U32, 1);
        use(v.index("input", AT(SSampler, Input), sources), Times);
        use(v.index("output", AT(SSampler, Output), sources), Keys);
        if (imageList) {
            // In an image list the tangents are handled as plain numbers, not links, so they go
            // through neither index nor use.
            v.integer("inTangent", AT(SSampler, InTangent), Elem::S32, -1);
            v.integer("outTangent", AT(SSampler, OutTangent), Elem::S32, -1);
        } else {
            use(v.index("inTangent", AT(SSampler, InTangent), tangents), Keys);
            use(v.index("outTangent", AT(SSampler, OutTangent), tangents), Keys);
        }
    });

    if (imageList) {
        // The number of sources is fixed here and their position tells them apart. Source 1 only
        // reserves 4 bytes for each counted slot; no values are given for it, and a dump shows
        // just its count.
        v.records("sources", AT(SAnimation, Sources), SIZE(SSource), 3, [](Visitor& v, uint32_t i) {
            const uint32_t n = static_cast<uint32_t>(v.integer("count", AT(SSource, Count), Elem::U32));
            if (i == 0)
                v.values("times", AT(SSource, Values), Elem::S32, n);
            else if (i == 1)
                v.reserve(AT(SSource, Values), 4 * n);
            else if (i == 2)
                v.values("fileNames", AT(SSource, Values), Elem::Text, n);
        });
        return;
    }
    // Depends on visitChannel having set type above.
    const KeyLayout key = keyLayout(type);
    v.records("sources", AT(SAnimation, Sources), SIZE(SSource), static_cast<uint32_t>(roles.size()),
              [&](Visitor& v, uint32_t i) {
                  const uint32_t n = static_cast<uint32_t>(v.integer("count", AT(SSource, Count), Elem::U32));
                  const Role r = i < roles.size() ? roles[i] : Unused;
                  // Times are 32-bit integers whatever the channel type. An Unused source gets a
                  // length of 0, because nothing tells how its values are laid out. A Keys source
                  // with a count of 10 in a rotation channel has 40 values.
                  if (r == Times)
                      v.values("values", AT(SSource, Values), Elem::S32, n);
                  else
                      v.values("values", AT(SSource, Values), key.elem, r == Keys ? n * key.count : 0);
              });
}

void visitImage(Visitor& v, uint32_t)
{
    v.text("id", AT(SImage, Id));
    v.text("fileName", AT(SImage, FileName));
    const int64_t kind = v.integer("kind", AT(SImage, Kind), Elem::U32);
    // Data is followed only for a file list; for the other kinds the walk ends with the kind.
    if (kind == SImage::FILE_LIST)
        v.record("list", AT(SImage, Data), SIZE(SImageFileList), [](Visitor& v, uint32_t) {
            // The animation lies inside the list record itself instead of behind a link, so it is
            // embedded and not a record.
            v.embedded("animation", AT(SImageFileList, Animation),
                       [](Visitor& v, uint32_t) { visitAnimation(v, true); });
        });
}

// Value is a link in both cases, either to four colour bytes or to a list of texture references.
// The callbacks hold effect by reference, so the Visitor has to run them before its own call
// returns.
void visitParameter(Visitor& v, const char* name, uint32_t offset, const Place& effect)
{
    v.embedded(name, offset, [&effect](Visitor& v, uint32_t) {
        const int64_t kind = v.integer("kind", AT(SColorOrTexture, Kind), Elem::U8);
        if (kind != SColorOrTexture::TEXTURE) {
            v.values("color", AT(SColorOrTexture, Value), Elem::U8, 4);
            return;
        }
        v.record("textures", AT(SColorOrTexture, Value), SIZE(STextureRefList), [&effect](Visitor& v, uint32_t) {
            v.list("refs", 0, SIZE(STextureRef), [&effect](Visitor& v, uint32_t) {
                // Leads to an entry of the effect's own textureSlots array, whose entries are
                // 4-byte links. With that array at 200, a link to 208 is slot 2.
                v.index("slot", AT(STextureRef, Slot), IndexTarget{effect, AT(SEffect, TextureSlots), true, 4, false});
            });
        });
    });
}

void visitEffect(Visitor& v, const Place& root)
{
    const Place self = v.here();
    v.text("id", AT(SEffect, Id));
    visitParameter(v, "ambient", AT(SEffect, Ambient), self);
    visitParameter(v, "diffuse", AT(SEffect, Diffuse), self);
    visitParameter(v, "specular", AT(SEffect, Specular), self);
    v.fixed("shininess", AT(SEffect, Shininess), Elem::F32, 1);
    visitParameter(v, "reflective", AT(SEffect, Reflective), self);
    visitParameter(v, "transparent", AT(SEffect, Transparent), self);
    v.fixed("transparency", AT(SEffect, Transparency), Elem::F32, 1);
    v.fixed("emission", AT(SEffect, Emission), Elem::F32, 1);
    v.integer("doubleSided", AT(SEffect, DoubleSided), Elem::U32);
    // A texture is found in steps: a slot names an entry of textureSlots, that entry names one of
    // images, and that one names an image of the root. With textureSlots [0 2] and images [5 3 7],
    // slot 1 leads to entry 2 of images and so to root image 7.
    v.indexList("textureSlots", AT(SEffect, TextureSlots), IndexTarget{self, AT(SEffect, Images), true, 4, false});
    v.indexList("images", AT(SEffect, Images), rootList(root, AT(SCollada, Images), SIZE(SImage)));
}

void visitMaterial(Visitor& v, const Place& root)
{
    v.text("id", AT(SMaterial, Id));
    v.index("effect", AT(SMaterial, Effect), rootList(root, AT(SCollada, Effects), SIZE(SEffect)));
    v.integer("additive", AT(SMaterial, Additive), Elem::U32);
    v.fixed("color", AT(SMaterial, Color), Elem::U8, 4);
    // Both image links may be null, which a dump shows as -1; the effect link above is not marked
    // as nullable.
    v.index("image", AT(SMaterial, Image), rootList(root, AT(SCollada, Images), SIZE(SImage), true));
    v.index("secondImage", AT(SMaterial, SecondImage), rootList(root, AT(SCollada, Images), SIZE(SImage), true));
    v.fixed("secondImageParam", AT(SMaterial, SecondImageParam), Elem::F32, 1);
    v.integer("transparent", AT(SMaterial, Transparent), Elem::U32);
    v.integer("backFaceCulling", AT(SMaterial, BackFaceCulling), Elem::U32);
    v.integer("frontFaceCulling", AT(SMaterial, FrontFaceCulling), Elem::U32);
}

Elem componentElem(int64_t type)
{
    switch (type) {
    case EVCT_BYTE:
        return Elem::S8;
    case EVCT_UNSIGNED_BYTE:
        return Elem::U8;
    case EVCT_SHORT:
        return Elem::S16;
    // Every type without a case is taken as 4-byte floats, EVCT_FLOAT among them.
    default:
        return Elem::F32;
    }
}

void visitMesh(Visitor& v, uint32_t)
{
    const int64_t layout = v.integer("layout", AT(SMesh, Layout), Elem::U32);
    const uint32_t vertexCount = static_cast<uint32_t>(v.integer("vertexCount", AT(SMesh, VertexCount), Elem::U32));
    v.fixed("boundingBox", AT(SMesh, BoundingBox), Elem::F32, 6);
    // The vertex data holds as many streams as the buffers name.
    int64_t streams = 0;
    v.list("buffers", AT(SMesh, Buffers), SIZE(SMeshBuffer), [&streams](Visitor& v, uint32_t) {
        v.integer("primitive", AT(SMeshBuffer, Primitive), Elem::U32);
        const uint32_t at[] = {AT(SMeshBuffer, PositionStream), AT(SMeshBuffer, NormalStream),
                               AT(SMeshBuffer, TexCoord0Stream), AT(SMeshBuffer, TexCoord1Stream),
                               AT(SMeshBuffer, ColorStream)};
        const char* names[] = {"positionStream", "normalStream", "texCoord0Stream", "texCoord1Stream", "colorStream"};
        // The mesh's stream count is one more than the highest stream number in its buffers, and
        // -1 adds nothing. Streams 0, 1 and 2 with the other two at -1 give 3; a mesh without
        // buffers has none.
        for (int i = 0; i < 5; ++i)
            streams = std::max(streams, v.integer(names[i], at[i], Elem::S8, -1) + 1);
        const uint32_t n = static_cast<uint32_t>(v.integer("indexCount", AT(SMeshBuffer, IndexCount), Elem::U32));
        v.values("indices", AT(SMeshBuffer, Indices), Elem::U16, n);
        v.integer("firstVertex", AT(SMeshBuffer, FirstVertex), Elem::S16);
        v.integer("lastVertex", AT(SMeshBuffer, LastVertex), Elem::S16);
        v.fixed("boundingBox", AT(SMeshBuffer, BoundingBox), Elem::F32, 6);
    });
    // Only final once the buffers have been visited, which is why the vertex data comes after
    // them.
    const uint32_t n = static_cast<uint32_t>(streams);
    // VertexData leads to one of two forms: with layout 0 an array of n separate streams,
    // otherwise a single interleaved record.
    if (layout == 0) {
        v.records("streams", AT(SMesh, VertexData), SIZE(SVertexStream), n, [](Visitor& v, uint32_t) {
            const int64_t type = v.integer("type", AT(SVertexStream, Type), Elem::U32, EVCT_FLOAT);
            const uint32_t count = static_cast<uint32_t>(v.integer("count", AT(SVertexStream, Count), Elem::U32));
            // The count goes to values without a factor, so it is a number of components and not
            // of vertices.
            v.values("values", AT(SVertexStream, Values), componentElem(type), count);
        });
        return;
    }
    v.record(
        "interleaved", AT(SMesh, VertexData), SIZE(SInterleavedVertexData), [n, vertexCount](Visitor& v, uint32_t) {
            // The stride has to be known before the vertices, which are given as raw bytes because
            // their components may differ in type: 100 vertices with a stride of 24 make 2400
            // bytes.
            const uint32_t stride =
                static_cast<uint32_t>(v.integer("stride", AT(SInterleavedVertexData, Stride), Elem::U32));
            v.values("offsets", AT(SInterleavedVertexData, Offsets), Elem::U32, n);
            v.values("types", AT(SInterleavedVertexData, Types), Elem::U32, n);
            // An array of n links, 4 bytes each. Each element is treated as a record that holds
            // nothing but the link to its table at offset 0.
            v.records("dequantisation", AT(SInterleavedVertexData, Dequantisation), 4, n, [](Visitor& v, uint32_t) {
                v.record("table", 0, SIZE(SDequantisation), [](Visitor& v, uint32_t) {
                    v.fixed("scale", AT(SDequantisation, Scale), Elem::F32, 3);
                    v.fixed("offset", AT(SDequantisation, Offset), Elem::F32, 3);
                });
            });
            v.values("vertices", AT(SInterleavedVertexData, Vertices), Elem::U8, vertexCount * stride);
        });
}

void visitController(Visitor& v, const Place& root)
{
    // The type decides which struct Data leads to. A type without a case below yields only its
    // type and id.
    const int64_t type = v.integer("type", AT(SController, Type), Elem::U32);
    v.text("id", AT(SController, Id));
    switch (type) {
    case SController::SKIN:
        v.record("skin", AT(SController, Data), SIZE(SSkin), [](Visitor& v, uint32_t) {
            v.text("source", AT(SSkin, Source));
            v.fixed("bindShapeMatrix", AT(SSkin, BindShapeMatrix), Elem::F32, 16);
            v.valueList("joints", AT(SSkin, Joints), Elem::Text);
            v.list("inverseBindMatrices", AT(SSkin, InverseBindMatrices), SIZE(SMatrixRecord),
                   [](Visitor& v, uint32_t) { v.fixed("m", 0, Elem::F32, 16); });
            v.valueList("weights", AT(SSkin, Weights), Elem::F32);
            v.valueList("weightCounts", AT(SSkin, WeightCounts), Elem::U8);
            v.list("jointWeights", AT(SSkin, JointWeights), SIZE(SJointWeight), [](Visitor& v, uint32_t) {
                v.integer("joint", AT(SJointWeight, Joint), Elem::U16);
                v.integer("weight", AT(SJointWeight, Weight), Elem::U16);
            });
            v.list("jointBoxes", AT(SSkin, JointBoxes), SIZE(SJointBox),
                   [](Visitor& v, uint32_t) { v.fixed("box", 0, Elem::F32, 6); });
        });
        break;
    case SController::MORPH:
        v.record("morph", AT(SController, Data), SIZE(SMorph), [&root](Visitor& v, uint32_t) {
            v.text("source", AT(SMorph, Source));
            v.integer("method", AT(SMorph, Method), Elem::U32);
            // The length returned here, and not weightCount, sizes the weights array, so there is
            // one weight for each target.
            const uint32_t n =
                v.indexList("targets", AT(SMorph, Targets), rootList(root, AT(SCollada, Geometries), SIZE(SGeometry)));
            v.integer("weightCount", AT(SMorph, WeightCount), Elem::U32);
            v.values("weights", AT(SMorph, Weights), Elem::F32, n);
        });
        break;
    case SController::MODULAR_SKIN:
        v.record("modularSkin", AT(SController, Data), SIZE(SModularSkin), [](Visitor& v, uint32_t) {
            // ModuleCount is the first half of a count and link pair, so list starts at its
            // offset. The modules have the form of a controller instance and share its visit
            // function.
            v.list("modules", AT(SModularSkin, ModuleCount), SIZE(SInstanceController), visitInstanceController);
        });
        break;
    default:
        break;
    }
}

} // namespace

void visitRoot(Visitor& v)
{
    // Must be taken before a nested record is entered. The callbacks for effects, materials and
    // controllers hold it by reference and need it to turn links into record numbers of the root's
    // lists.
    const Place root = v.here();
    v.text("version", AT(SCollada, Version));
    v.integer("sharedKey", AT(SCollada, SharedKey), Elem::U32);
    v.list("animations", AT(SCollada, Animations), SIZE(SAnimation),
           [](Visitor& v, uint32_t) { visitAnimation(v, false); });
    v.record("events", AT(SCollada, Events), SIZE(SEventTable), [](Visitor& v, uint32_t) {
        // One count serves both arrays below. Each element of events is 8 bytes, a count and a
        // link to that many texts, which is why valueList starts at offset 0.
        const uint32_t n = static_cast<uint32_t>(v.integer("keyCount", AT(SEventTable, KeyCount), Elem::U32));
        v.values("keyTimes", AT(SEventTable, KeyTimes), Elem::S32, n);
        v.records("events", AT(SEventTable, Events), 8, n,
                  [](Visitor& v, uint32_t) { v.valueList("texts", 0, Elem::Text); });
    });
    v.list("clips", AT(SCollada, Clips), SIZE(SAnimationClip), [](Visitor& v, uint32_t) {
        v.text("name", AT(SAnimationClip, Name));
        v.integer("start", AT(SAnimationClip, Start), Elem::S32);
        v.integer("end", AT(SAnimationClip, End), Elem::S32);
    });
    v.list("cameras", AT(SCollada, Cameras), SIZE(SCamera), [](Visitor& v, uint32_t) {
        v.text("id", AT(SCamera, Id));
        v.integer("orthographic", AT(SCamera, Orthographic), Elem::U32);
        v.fixed("xfov", AT(SCamera, XFov), Elem::F32, 1);
        v.fixed("aspectRatio", AT(SCamera, AspectRatio), Elem::F32, 1);
        v.text("target", AT(SCamera, Target));
    });
    v.list("lights", AT(SCollada, Lights), SIZE(SLight), [](Visitor& v, uint32_t) {
        v.text("id", AT(SLight, Id));
        const int64_t kind = v.integer("kind", AT(SLight, Kind), Elem::U32);
        v.fixed("color", AT(SLight, Color), Elem::U8, 4);
        v.fixed("intensity", AT(SLight, Intensity), Elem::F32, 1);
        // The number of floats follows from the kind alone: 3 for a point light, 5 for a spot
        // light and none for the others.
        v.values("params", AT(SLight, Params), Elem::F32, kind == SLight::POINT ? 3 : kind == SLight::SPOT ? 5 : 0);
    });
    v.list("images", AT(SCollada, Images), SIZE(SImage), visitImage);
    v.list("effects", AT(SCollada, Effects), SIZE(SEffect), [&root](Visitor& v, uint32_t) { visitEffect(v, root); });
    v.list("materials", AT(SCollada, Materials), SIZE(SMaterial),
           [&root](Visitor& v, uint32_t) { visitMaterial(v, root); });
    v.list("geometries", AT(SCollada, Geometries), SIZE(SGeometry), [](Visitor& v, uint32_t) {
        v.text("id", AT(SGeometry, Id));
        v.integer("noBuild", AT(SGeometry, NoBuild), Elem::U32);
        v.record("mesh", AT(SGeometry, Mesh), SIZE(SMesh), visitMesh);
    });
    v.list("controllers", AT(SCollada, Controllers), SIZE(SController),
           [&root](Visitor& v, uint32_t) { visitController(v, root); });
    v.list("emitters", AT(SCollada, Emitters), SIZE(SEmitter),
           [](Visitor& v, uint32_t) { v.text("id", AT(SEmitter, Id)); });
    v.list("forces", AT(SCollada, Forces), SIZE(SForce), [](Visitor& v, uint32_t) {
        v.text("id", AT(SForce, Id));
        v.integer("kind", AT(SForce, Kind), Elem::U32);
    });
    v.list("visualScenes", AT(SCollada, VisualScenes), SIZE(SVisualScene), [](Visitor& v, uint32_t) {
        v.text("id", AT(SVisualScene, Id));
        v.text("name", AT(SVisualScene, Name));
        v.list("nodes", AT(SVisualScene, Nodes), SIZE(SNode), visitNode);
    });
    // The scene is a list of instances in the same form as those of a node, so visitInstance
    // serves both.
    v.list("scene", AT(SCollada, Scene), SIZE(SInstance), visitInstance);
}

} // namespace bdae
