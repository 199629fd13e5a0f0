#ifndef VDR_S_COLLADA_H_INCLUDED
#define VDR_S_COLLADA_H_INCLUDED

// The records of a ".bdae" scene-file image, used in place after relocation.
// Every record is made of byte-array fields (alignment 1), so it may lie at
// any address; sizes and offsets are those of the file and are pinned below.
// A field described as an index holds a record number in the file and a link
// (Rel32) once the post-load pass has run; a field the post-load pass fills
// with an engine object holds a number the loaded file resolves
// (CResFile::getTexture, getTrackOperations).

#include <cstddef>

#include "ResFile.h"

namespace vdr
{
namespace collada
{

struct SGeometry;
struct SController;

//! Four colour bytes R, G, B, A.
struct SColorBytes
{
    u8 R, G, B, A;
};

//! A record reached by type: a 32-bit instance type and a pointer to the
//! instance record. Node instances and the scene's instances use it.
struct SInstance
{
    enum
    {
        CAMERA = 1,
        CONTROLLER = 2,
        GEOMETRY = 3,
        LIGHT = 4,
        VISUAL_SCENE = 6,
        EMITTER = 9,
        FORCE = 10
    };

    template <class T>
    T* get() const
    {
        return static_cast<T*>(Instance.get());
    }

    res::u32le Type;
    res::Rel32<void> Instance;
};

//! An instance that only refers to a record of the file by "#" + identifier:
//! the camera, light, force and visual-scene instances.
struct SInstanceRef
{
    res::u32le Unused;
    res::String Reference;
};
typedef SInstanceRef SInstanceCamera;
typedef SInstanceRef SInstanceLight;
typedef SInstanceRef SInstanceForce;
typedef SInstanceRef SInstanceVisualScene;

//! The material of one mesh buffer of an instance.
struct SMaterialBinding
{
    //! Another scene file, or null for this one.
    res::String File;
    //! "#" + material identifier in that other file.
    res::String Reference;
    //! Material number in this file's library, used when File is null.
    res::s32le Index;
    res::u32le Unused[2];
};

struct SInstanceGeometry
{
    res::String File;
    res::String Reference;
    res::u32le Unused;
    res::vector<SMaterialBinding> Materials;
    res::u32le RenderingLayer;
};

struct SInstanceController
{
    res::u32le Unused;
    //! "#" + controller identifier; empty or null: an empty module slot.
    res::String Reference;
    res::u32le Unused2;
    res::vector<SMaterialBinding> Materials;
    res::u32le RenderingLayer;
    res::u32le Unused3[2];
};

struct SInstanceEmitter
{
    res::u32le Unused;
    res::String Reference;
    res::u32le Unused2;
    res::vector<SMaterialBinding> Materials;
    res::u32le RenderingLayer;
    //! "#" + the UID of each node whose force children act on the emitter.
    res::vector<res::String> Forces;
};

//! A record whose first field is a text.
struct SUserProperty
{
    res::String Text;
};

struct SNode
{
    res::String UID;
    res::String Name;
    res::String ScopeId;
    res::f32le Position[3];
    res::f32le Rotation[4];
    res::f32le Scale[3];
    //! Visible when not zero (a boolean in a 32-bit word).
    res::u32le Visibility;
    res::vector<SNode> Children;
    res::vector<SInstance> Instances;
    res::Rel32<SUserProperty> UserProperty;
};

struct SVisualScene
{
    res::String Id;
    res::String Name;
    res::vector<SNode> Nodes;
};

struct SCamera
{
    res::String Id;
    res::u32le Orthographic;
    //! Horizontal field of view in degrees, or horizontal magnification.
    res::f32le XFov;
    res::f32le AspectRatio;
    res::u32le Unused[2];
    //! "#" + the UID of the node looked at; empty for none.
    res::String Target;
};

struct SLight
{
    enum
    {
        AMBIENT = 0,
        POINT = 1,
        SPOT = 2,
        DIRECTIONAL = 3
    };

    res::String Id;
    res::u32le Unused;
    res::u32le Kind;
    SColorBytes Color;
    res::f32le Intensity;
    //! Point: constant, linear, quadratic attenuation; spot: the same, the
    //! outer cone angle and the falloff.
    res::Rel32<res::f32le> Params;
};

//! A source of an animation: count values of the channel's key layout.
struct SSource
{
    template <class T>
    T* getValues() const
    {
        return static_cast<T*>(Values.get());
    }

    res::u32le Unused;
    res::u32le Count;
    res::Rel32<void> Values;
};

//! Input, output and tangents are indices into the animation's sources in
//! the file (-1 for no tangent) and links once the file is loaded.
struct SSampler
{
    res::u32le Interpolation;
    res::Rel32<SSource> Input;
    res::Rel32<SSource> Output;
    res::Rel32<SSource> InTangent;
    res::Rel32<SSource> OutTangent;
};

struct SChannel
{
    //! The channel types that drive the same value kind; 1 to 47.
    enum Type
    {
        POSITION = 1,
        POSITION_X = 2,
        POSITION_Y = 3,
        POSITION_Z = 4,
        ROTATION = 5,
        ROTATION_ANGLE = 9,
        SCALE = 10,
        SCALE_X = 11,
        SCALE_Y = 12,
        SCALE_Z = 13,
        TEXTURE_OFFSET_U = 15,
        TEXTURE_OFFSET_V = 16,
        MORPH_WEIGHT = 17,
        TEXTURE_LIST = 18,
        LIGHT_COLOR = 19,
        VISIBILITY = 23,
        DIFFUSE_COLOR = 24,
        TRANSPARENCY = 25,
        AMBIENT_COLOR = 46,
        TEXTURE_ROTATION = 47,
        TYPE_COUNT = 48
    };

    res::u32le Unused;
    //! What the channel drives: a node UID, a material, light or image
    //! identifier or a morph controller identifier.
    res::String Target;
    //! A Type value.
    res::u32le ChannelType;
    //! The morph target for a weight channel.
    u8 SubIndex;
    u8 Unused2[3];
};

//! The shared typed track operations of a channel type (the blending
//! singletons of the animation tracks), by kind.
enum E_TRACK_OPERATIONS
{
    ETO_NONE = 0,
    ETO_POSITION,
    ETO_POSITION_X,
    ETO_POSITION_Y,
    ETO_POSITION_Z,
    ETO_QUATERNION,
    ETO_QUATERNION_ANGLE,
    ETO_VECTOR3D,
    ETO_OFFSET_U,
    ETO_OFFSET_V,
    ETO_WEIGHT,
    ETO_LIGHT_COLOR,
    ETO_VISIBILITY,
    ETO_LIGHT_COLOR4,
    ETO_TRANSPARENCY,
    ETO_FLOAT,
    ETO_ROTATE_UV,
    ETO_COUNT
};

//! The track operations of a channel type; ETO_NONE for types outside 1 to 47
//! and for those without one.
E_TRACK_OPERATIONS getTrackOperations(u32 channelType);

//! The bytes of one key in the value source of a channel type's animation;
//! 0 for the types that no track reads.
u32 getKeySize(u32 channelType);

struct SAnimation
{
    //! The shared track operations the post-load pass chose for the channel.
    E_TRACK_OPERATIONS getTrackOperations() const
    {
        const u32 kind = Track.get();
        return kind < ETO_COUNT ? static_cast<E_TRACK_OPERATIONS>(kind) : ETO_NONE;
    }

    res::String Id;
    res::u32le Unused;
    //! The first of the animation's sources (the samplers index them).
    res::Rel32<SSource> Sources;
    res::u32le SamplerCount;
    res::Rel32<SSampler> Samplers;
    res::u32le Unused2;
    res::Rel32<SChannel> Channel;
    //! 0 in the file; the post-load pass stores the E_TRACK_OPERATIONS kind.
    res::u32le Track;
};

//! An animated texture: key times (source 0), one texture slot per key
//! (source 1, 0 in the file, filled by the post-load pass) and the file name
//! of each key (source 2).
struct SImageFileList
{
    SSource& getSource(u32 i) const { return Animation.Sources.get()[i]; }
    u32 getKeyCount() const { return getSource(0).Count; }
    res::u32le* getTextureSlots() const { return getSource(1).getValues<res::u32le>(); }
    res::String* getFileNames() const { return getSource(2).getValues<res::String>(); }

    res::u32le Unused;
    SAnimation Animation;
};

struct SImage
{
    enum
    {
        SINGLE = 0,
        FILE_LIST = 1
    };

    bool isFileList() const { return Kind.get() == FILE_LIST; }
    //! Kind 1: the image file list.
    SImageFileList* getFileList() const { return Data.get(); }
    //! Kind 0: the texture slot the post-load pass filled (0: none).
    u32 getTextureSlot() const { return static_cast<u32>(Data.raw()); }
    void setTextureSlot(u32 slot) { Data.setRaw(static_cast<s32>(slot)); }

    res::String Id;
    res::u32le Unused;
    res::String FileName;
    res::u32le Kind;
    //! Kind 1: a pointer to the list; kind 0: a texture slot, not relocated.
    res::Rel32<SImageFileList> Data;
};

//! An entry of an effect's image list: an image index, then its link.
typedef res::Rel32<SImage> SImageRef;
//! An entry of an effect's texture slots: an index into the image list, then
//! a link to that image-list entry.
typedef res::Rel32<SImageRef> STextureSlot;

//! One texture a parameter uses: a texture-slot index, then a link to the slot.
struct STextureRef
{
    res::Rel32<STextureSlot> Slot;
    res::u32le Unused;
};
typedef res::vector<STextureRef> STextureRefList;

//! A colour or a texture: kind 1 is a texture (Value points to a
//! texture-reference list), any other kind a colour (Value points to four
//! bytes R, G, B, A).
struct SColorOrTexture
{
    enum
    {
        TEXTURE = 1
    };

    bool isTexture() const { return Kind == TEXTURE; }
    SColorBytes* getColor() const { return isTexture() ? nullptr : static_cast<SColorBytes*>(Value.get()); }
    STextureRefList* getTextures() const { return isTexture() ? static_cast<STextureRefList*>(Value.get()) : nullptr; }

    u8 Kind;
    u8 Unused[3];
    res::Rel32<void> Value;
};

struct SEffect
{
    enum
    {
        PARAMETER_COUNT = 5
    };

    //! The five colour-or-texture parameters, in record order.
    SColorOrTexture& getParameter(u32 i) const
    {
        SEffect* self = const_cast<SEffect*>(this);
        SColorOrTexture* const p[PARAMETER_COUNT] = {&self->Ambient, &self->Diffuse, &self->Specular, &self->Reflective,
                                                     &self->Transparent};
        return *p[i];
    }

    res::String Id;
    res::u32le Unused;
    //! A colour: the ambient colour; a texture: a light map.
    SColorOrTexture Ambient;
    SColorOrTexture Diffuse;
    SColorOrTexture Specular;
    res::f32le Shininess;
    SColorOrTexture Reflective;
    res::f32le Reflectivity;
    //! Of kind texture: the material is transparent by its alpha channel.
    SColorOrTexture Transparent;
    //! 1 is opaque.
    res::f32le Transparency;
    res::u32le Unused2;
    //! Emission level 0 to 1, used when the ambient parameter is a colour.
    res::f32le Emission;
    res::u32le DoubleSided;
    res::vector<STextureSlot> TextureSlots;
    res::vector<SImageRef> Images;
};

struct SMaterial
{
    res::String Id;
    u8 Unused[20];
    //! Effect index in the file, then its link.
    res::Rel32<SEffect> Effect;
    res::u32le Additive;
    SColorBytes Color;
    //! Image index or -1 in the file, then its link or null.
    res::Rel32<SImage> Image;
    //! Second (reflection) image index or -1, then its link or null.
    res::Rel32<SImage> SecondImage;
    res::f32le SecondImageParam;
    res::u32le Transparent;
    res::u32le Unused2;
    res::u32le BackFaceCulling;
    res::u32le FrontFaceCulling;
};

struct SAnimationClip
{
    res::String Name;
    res::s32le Start;
    res::s32le End;
};
typedef res::vector<SAnimationClip> SLibraryAnimationClips;

//! The events of one key.
typedef res::vector<res::String> SEventList;

struct SEventTable
{
    res::u32le Unused;
    res::u32le KeyCount;
    //! Key times in milliseconds, ascending.
    res::Rel32<res::s32le> KeyTimes;
    res::u32le Unused2;
    //! One event list per key.
    res::Rel32<SEventList> Events;
};

struct SEmitter
{
    res::String Id;
    u8 Unused[140];
};

struct SForce
{
    enum
    {
        GRAVITY = 0,
        WIND = 1,
        DEFLECTOR = 2
    };

    res::String Id;
    res::u32le Unused;
    res::u32le Kind;
    res::u32le Unused2;
};

//! The root record, reached through the pointer at header offset 28.
struct SCollada
{
    //! The format version text this build reads.
    static const c8* const VERSION;

    res::String Version;
    res::u32le Unused;
    //! 0 in the file, set by the post-load pass.
    res::u32le PostProcessed;
    //! Not zero: the clip animator shares one key-index slot among its tracks.
    res::u32le SharedKey;
    res::vector<SAnimation> Animations;
    res::Rel32<SEventTable> Events;
    SLibraryAnimationClips Clips;
    res::vector<SCamera> Cameras;
    res::vector<SLight> Lights;
    res::vector<SImage> Images;
    res::vector<SEffect> Effects;
    res::vector<SMaterial> Materials;
    res::vector<SGeometry> Geometries;
    res::vector<SController> Controllers;
    res::vector<SEmitter> Emitters;
    res::vector<SForce> Forces;
    res::vector<SVisualScene> VisualScenes;
    //! Type 6 entries are visual-scene instances.
    res::vector<SInstance> Scene;
};

VDR_RECORD_LAYOUT(SInstance, 8);
VDR_RECORD_LAYOUT(SInstanceRef, 8);
VDR_FIELD_AT(SInstanceRef, Reference, 4);
VDR_RECORD_LAYOUT(SMaterialBinding, 20);
VDR_FIELD_AT(SMaterialBinding, Reference, 4);
VDR_FIELD_AT(SMaterialBinding, Index, 8);
VDR_RECORD_LAYOUT(SInstanceGeometry, 24);
VDR_FIELD_AT(SInstanceGeometry, Materials, 12);
VDR_FIELD_AT(SInstanceGeometry, RenderingLayer, 20);
VDR_RECORD_LAYOUT(SInstanceController, 32);
VDR_FIELD_AT(SInstanceController, Reference, 4);
VDR_FIELD_AT(SInstanceController, Materials, 12);
VDR_FIELD_AT(SInstanceController, RenderingLayer, 20);
VDR_RECORD_LAYOUT(SInstanceEmitter, 32);
VDR_FIELD_AT(SInstanceEmitter, Materials, 12);
VDR_FIELD_AT(SInstanceEmitter, RenderingLayer, 20);
VDR_FIELD_AT(SInstanceEmitter, Forces, 24);
VDR_RECORD_LAYOUT(SNode, 76);
VDR_FIELD_AT(SNode, ScopeId, 8);
VDR_FIELD_AT(SNode, Position, 12);
VDR_FIELD_AT(SNode, Rotation, 24);
VDR_FIELD_AT(SNode, Scale, 40);
VDR_FIELD_AT(SNode, Visibility, 52);
VDR_FIELD_AT(SNode, Children, 56);
VDR_FIELD_AT(SNode, Instances, 64);
VDR_FIELD_AT(SNode, UserProperty, 72);
VDR_RECORD_LAYOUT(SVisualScene, 16);
VDR_FIELD_AT(SVisualScene, Nodes, 8);
VDR_RECORD_LAYOUT(SCamera, 28);
VDR_FIELD_AT(SCamera, XFov, 8);
VDR_FIELD_AT(SCamera, AspectRatio, 12);
VDR_FIELD_AT(SCamera, Target, 24);
VDR_RECORD_LAYOUT(SLight, 24);
VDR_FIELD_AT(SLight, Kind, 8);
VDR_FIELD_AT(SLight, Color, 12);
VDR_FIELD_AT(SLight, Intensity, 16);
VDR_FIELD_AT(SLight, Params, 20);
VDR_RECORD_LAYOUT(SSource, 12);
VDR_FIELD_AT(SSource, Count, 4);
VDR_FIELD_AT(SSource, Values, 8);
VDR_RECORD_LAYOUT(SSampler, 20);
VDR_FIELD_AT(SSampler, OutTangent, 16);
VDR_RECORD_LAYOUT(SChannel, 16);
VDR_FIELD_AT(SChannel, ChannelType, 8);
VDR_FIELD_AT(SChannel, SubIndex, 12);
VDR_RECORD_LAYOUT(SAnimation, 32);
VDR_FIELD_AT(SAnimation, Sources, 8);
VDR_FIELD_AT(SAnimation, SamplerCount, 12);
VDR_FIELD_AT(SAnimation, Samplers, 16);
VDR_FIELD_AT(SAnimation, Channel, 24);
VDR_FIELD_AT(SAnimation, Track, 28);
VDR_RECORD_LAYOUT(SImageFileList, 36);
VDR_FIELD_AT(SImageFileList, Animation, 4);
VDR_RECORD_LAYOUT(SImage, 20);
VDR_FIELD_AT(SImage, FileName, 8);
VDR_FIELD_AT(SImage, Kind, 12);
VDR_FIELD_AT(SImage, Data, 16);
VDR_RECORD_LAYOUT(STextureRef, 8);
VDR_RECORD_LAYOUT(SColorOrTexture, 8);
VDR_RECORD_LAYOUT(SEffect, 88);
VDR_FIELD_AT(SEffect, Ambient, 8);
VDR_FIELD_AT(SEffect, Diffuse, 16);
VDR_FIELD_AT(SEffect, Specular, 24);
VDR_FIELD_AT(SEffect, Shininess, 32);
VDR_FIELD_AT(SEffect, Reflective, 36);
VDR_FIELD_AT(SEffect, Transparent, 48);
VDR_FIELD_AT(SEffect, Transparency, 56);
VDR_FIELD_AT(SEffect, Emission, 64);
VDR_FIELD_AT(SEffect, DoubleSided, 68);
VDR_FIELD_AT(SEffect, TextureSlots, 72);
VDR_FIELD_AT(SEffect, Images, 80);
VDR_RECORD_LAYOUT(SMaterial, 64);
VDR_FIELD_AT(SMaterial, Effect, 24);
VDR_FIELD_AT(SMaterial, Additive, 28);
VDR_FIELD_AT(SMaterial, Color, 32);
VDR_FIELD_AT(SMaterial, Image, 36);
VDR_FIELD_AT(SMaterial, SecondImage, 40);
VDR_FIELD_AT(SMaterial, SecondImageParam, 44);
VDR_FIELD_AT(SMaterial, Transparent, 48);
VDR_FIELD_AT(SMaterial, BackFaceCulling, 56);
VDR_FIELD_AT(SMaterial, FrontFaceCulling, 60);
VDR_RECORD_LAYOUT(SAnimationClip, 12);
VDR_RECORD_LAYOUT(SEventTable, 20);
VDR_FIELD_AT(SEventTable, KeyTimes, 8);
VDR_FIELD_AT(SEventTable, Events, 16);
VDR_RECORD_LAYOUT(SEmitter, 144);
VDR_RECORD_LAYOUT(SForce, 16);
VDR_FIELD_AT(SForce, Kind, 8);
VDR_RECORD_LAYOUT(SCollada, 124);
VDR_FIELD_AT(SCollada, PostProcessed, 8);
VDR_FIELD_AT(SCollada, SharedKey, 12);
VDR_FIELD_AT(SCollada, Animations, 16);
VDR_FIELD_AT(SCollada, Events, 24);
VDR_FIELD_AT(SCollada, Clips, 28);
VDR_FIELD_AT(SCollada, Cameras, 36);
VDR_FIELD_AT(SCollada, Lights, 44);
VDR_FIELD_AT(SCollada, Images, 52);
VDR_FIELD_AT(SCollada, Effects, 60);
VDR_FIELD_AT(SCollada, Materials, 68);
VDR_FIELD_AT(SCollada, Geometries, 76);
VDR_FIELD_AT(SCollada, Controllers, 84);
VDR_FIELD_AT(SCollada, Emitters, 92);
VDR_FIELD_AT(SCollada, Forces, 100);
VDR_FIELD_AT(SCollada, VisualScenes, 108);
VDR_FIELD_AT(SCollada, Scene, 116);

} // namespace collada
} // namespace vdr

#include "SColladaGeometry.h"

#endif
