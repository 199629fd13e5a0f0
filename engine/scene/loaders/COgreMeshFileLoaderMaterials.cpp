// The Ogre loader's material scripts: materials, techniques, passes and
// texture units, word by word.

#include <cstdlib>

#include "COgreMeshFileLoader.h"
#include "IFileSystem.h"
#include "fast_atof.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

bool isWhite(u8 c)
{
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

// Parsing stops at the first character that is no digit, and a word with no leading number gives
// 0, so a bad value is not reported.
u32 toU32(const core::stringc& word)
{
    return static_cast<u32>(std::strtol(word.c_str(), nullptr, 10));
}

// Scales 0..1 to one byte of a colour: 0 gives 0 and 1.0 gives 255.
u32 channel(f32 value)
{
    return core::sat_cast<u32>(value * 255.f) & 0xFF;
}

//! The material types the blend words name; false for another word.
bool blendType(const core::stringc& word, video::E_MATERIAL_TYPE& type)
{
    // For an unknown word type is left unset, so callers may read it only after a true result.
    if (word == "add")
        type = video::EMT_TRANSPARENT_ADD_COLOR;
    else if (word == "modulate")
        type = video::EMT_SOLID;
    else if (word == "alpha_blend")
        type = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    else if (word == "colour_blend")
        type = video::EMT_TRANSPARENT_VERTEX_ALPHA;
    else
        return false;
    return true;
}

} // namespace

// Copies the whole script into Script and walks it with ScriptPos. getMaterialToken moves that
// position for this method, readTechnique, readPass and readColor alike, so each of them must
// consume exactly the words that belong to it.
void COgreMeshFileLoader::loadMaterials(io::IReadFile* meshFile)
{
    core::stringc name = meshFile->getFileName();
    // Cuts the last four characters and keeps the dot: "ship.mesh" becomes "ship." and then
    // "ship.material". This relies on an extension of four letters.
    name = name.subString(0, static_cast<s32>(name.size()) - 4) + "material";
    io::IReadFile* file = FileSystem->createAndOpenFile(name.c_str());
    // A missing script is no error: it is logged as information and MaterialRecords stays as it
    // was.
    if (!file) {
        os::Printer::log("Could not load OGRE material", name.c_str(), ELL_INFORMATION);
        return;
    }
    loader::SByteReader in(file);
    // Releases the reference from createAndOpenFile; from here on the bytes come from the reader.
    file->drop();
    Script.assign(in.data(), in.data() + in.size());
    ScriptPos = 0;

    core::stringc token;
    getMaterialToken(token);
    while (ScriptPos < Script.size()) {
        // Any other word at the top level ends the reading, and the materials read so far are
        // kept.
        if (!(token == "material"))
            break;
        MaterialRecords.emplace_back();
        getMaterialToken(MaterialRecords.back().Name);
        getMaterialToken(token); // the opening brace
        getMaterialToken(token);
        // A script that ends inside the material keeps what was read of it.
        while (!(token == "}") && !(token.size() == 0 && ScriptPos >= Script.size())) {
            OgreMaterial& mat = MaterialRecords.back();
            if (token == "lod_distances") {
                // The value is consumed without being stored, so that it is not taken for a
                // property word on the next round.
                getMaterialToken(token);
            } else if (token == "receive_shadows") {
                getMaterialToken(token);
                mat.ReceiveShadows = token == "on";
            } else if (token == "transparency_casts_shadows") {
                getMaterialToken(token);
                mat.TransparencyCastsShadows = token == "on";
            } else if (token == "set_texture_alias") {
                // Two words follow this property, the alias and the texture name; both are passed
                // over.
                getMaterialToken(token);
                getMaterialToken(token);
            } else if (token == "technique") {
                readTechnique(mat);
            }
            // After a technique this reads the word behind its closing brace, which readTechnique
            // has already consumed.
            getMaterialToken(token);
        }
        getMaterialToken(token);
    }
    Script.clear();
    ScriptPos = 0;
}

// Called with "technique" just consumed; returns with the closing brace consumed, or at the end of
// the script.
void COgreMeshFileLoader::readTechnique(OgreMaterial& mat)
{
    mat.Techniques.emplace_back();
    core::stringc token;
    getMaterialToken(mat.Techniques.back().Name);
    // An unnamed technique yields its opening brace as the name. It is then named by its position,
    // counted from 1 with itself included, so an unnamed second technique is called "2". A named
    // one still has its brace to read.
    if (mat.Techniques.back().Name == "{") {
        c8 number[16];
        std::snprintf(number, sizeof(number), "%u", static_cast<u32>(mat.Techniques.size()));
        mat.Techniques.back().Name = number;
    } else {
        getMaterialToken(token);
    }
    getMaterialToken(token);
    // An empty word alone is not proof of the end, and neither is the position: a last "}" can
    // leave ScriptPos at the size and must still be handled as a word.
    while (!(token == "}") && !(token.size() == 0 && ScriptPos >= Script.size())) {
        if (token == "pass")
            readPass(mat.Techniques.back());
        else if (token == "scheme" || token == "lod_index")
            getMaterialToken(token);
        getMaterialToken(token);
    }
}

void COgreMeshFileLoader::readPass(OgreTechnique& technique)
{
    technique.Passes.emplace_back();
    core::stringc token;
    getMaterialToken(token);
    // A first word other than the brace is the optional name of the pass, so the brace is the word
    // after it.
    if (!(token == "{"))
        getMaterialToken(token);
    getMaterialToken(token);
    // Counts the opening brace of the pass. A nested block with no branch of its own raises this
    // to 2, and its closing brace brings it back to 1 instead of ending the pass.
    s32 depth = 1;
    for (;;) {
        if (token.size() == 0 && ScriptPos >= Script.size())
            return; // the script ended inside the pass
        OgrePass& pass = technique.Passes.back();
        video::SMaterial& m = pass.Material;
        if (token == "ambient") {
            video::SColor c = m.AmbientColor;
            // With "vertexcolour" only the flag is set, and the material keeps its earlier colour.
            // Diffuse and emissive work the same way.
            pass.AmbientFromVertexColour = readColor(c);
            if (!pass.AmbientFromVertexColour)
                m.setAmbientColor(c);
        } else if (token == "diffuse") {
            video::SColor c = m.DiffuseColor;
            pass.DiffuseFromVertexColour = readColor(c);
            if (!pass.DiffuseFromVertexColour)
                m.setDiffuseColor(c);
        } else if (token == "specular") {
            video::SColor c = m.SpecularColor;
            pass.SpecularFromVertexColour = readColor(c);
            if (!pass.SpecularFromVertexColour)
                m.setSpecularColor(c);
            getMaterialToken(token);
            m.setShininess(core::fast_atof(token.c_str()));
        } else if (token == "emissive") {
            video::SColor c = m.EmissiveColor;
            // Must start as false, because readColor does not write it for "vertexcolour".
            bool allZero = false;
            pass.EmissiveFromVertexColour = readColor(c, &allZero);
            // No emission stays black, not the white the colour rule gives.
            if (allZero)
                c.set(c.getAlpha(), 0, 0, 0);
            if (!pass.EmissiveFromVertexColour)
                m.setEmissiveColor(c);
        } else if (token == "scene_blend") {
            // Takes either one blend word or two factors. In "scene_blend one zero", blendType
            // rejects "one", so "zero" is passed over too and the material type stays unchanged.
            getMaterialToken(token);
            video::E_MATERIAL_TYPE type;
            if (blendType(token, type))
                m.setMaterialType(type);
            else
                getMaterialToken(token);
        } else if (token == "depth_check") {
            getMaterialToken(token);
            if (token == "on") {
                m.setFlag(video::EMF_ZBUFFER, true);
                m.setZBufferFunc(3);
            } else {
                m.setFlag(video::EMF_ZBUFFER, false);
            }
        } else if (token == "depth_write") {
            getMaterialToken(token);
            m.setFlag(video::EMF_ZWRITE_ENABLE, token == "on");
        } else if (token == "depth_func" || token == "depth_bias" || token == "cull_hardware" ||
                   token == "cull_software") {
            // One value is read for each of these properties and has no effect on the material.
            getMaterialToken(token);
        } else if (token == "alpha_rejection") {
            getMaterialToken(token);
            getMaterialToken(token);
        } else if (token == "lighting") {
            getMaterialToken(token);
            m.setFlag(video::EMF_LIGHTING, token == "on");
        } else if (token == "shading") {
            getMaterialToken(token);
            // Only "flat" turns smooth shading off; any other word turns it on.
            m.setFlag(video::EMF_GOURAUD_SHADING, !(token == "flat"));
        } else if (token == "polygon_mode") {
            getMaterialToken(token);
            m.setFlag(video::EMF_WIREFRAME, !(token == "solid"));
        } else if (token == "colour_write") {
            getMaterialToken(token);
            pass.ColourWrite = token == "on";
        } else if (token == "max_lights") {
            getMaterialToken(token);
            pass.MaxLights = toU32(token);
        } else if (token == "point_size") {
            getMaterialToken(token);
            pass.PointSize = core::fast_atof(token.c_str());
        } else if (token == "point_sprites") {
            getMaterialToken(token);
            pass.PointSprites = token == "on";
        } else if (token == "point_size_min") {
            getMaterialToken(token);
            pass.PointSizeMin = toU32(token);
        } else if (token == "point_size_max") {
            getMaterialToken(token);
            pass.PointSizeMax = toU32(token);
        } else if (token == "texture_unit") {
            // If the unit has a name, this reads the name instead, and the loop below skips the
            // brace as an unknown word.
            getMaterialToken(token); // the opening brace
            getMaterialToken(token);
            // This loop consumes the closing brace of the unit itself, so depth counts neither of
            // the unit's braces.
            while (!(token == "}") && !(token.size() == 0 && ScriptPos >= Script.size())) {
                if (token == "texture") {
                    getMaterialToken(pass.TextureFile);
                    // The last three words are optional and must stand on the line of the file
                    // name. For "texture a.png 2d" the type is "2d" and the other two become
                    // empty; without the stay-on-line mode they would swallow words of the next
                    // line.
                    getMaterialToken(pass.TextureType, true);
                    getMaterialToken(pass.TextureMipMaps, true);
                    getMaterialToken(pass.TextureAlpha, true);
                } else if (token == "texture_alias") {
                    getMaterialToken(pass.TextureAlias);
                } else if (token == "colour_op") {
                    // Sets the same material type as scene_blend, so whichever known word comes
                    // later in the pass wins.
                    getMaterialToken(token);
                    video::E_MATERIAL_TYPE type;
                    if (blendType(token, type))
                        m.setMaterialType(type);
                    else
                        getMaterialToken(token);
                }
                getMaterialToken(token);
            }
        }
        getMaterialToken(token);
        if (token == "{") {
            ++depth;
        } else if (token == "}") {
            // The brace that brings depth to 0 is the pass's own; readTechnique goes on with the
            // word after it.
            if (--depth == 0)
                return;
        }
    }
}

// Returns true for "vertexcolour", leaving col and allZero untouched, and false once a colour has
// been read from numbers.
bool COgreMeshFileLoader::readColor(video::SColor& col, bool* allZero)
{
    core::stringc token;
    getMaterialToken(token);
    if (token == "vertexcolour")
        return true;
    const f32 r = core::fast_atof(token.c_str());
    getMaterialToken(token);
    const f32 g = core::fast_atof(token.c_str());
    getMaterialToken(token);
    const f32 b = core::fast_atof(token.c_str());
    // Alpha may be missing: the line feed left behind by blue's word then gives an empty word
    // here, and alpha becomes 1.
    getMaterialToken(token, true);
    const f32 a = token.size() ? core::fast_atof(token.c_str()) : 1.0f;
    if (allZero)
        *allZero = r == 0.f && g == 0.f && b == 0.f;
    // A black colour is replaced by opaque white, which also discards the alpha that was read.
    if (r == 0.f && g == 0.f && b == 0.f)
        col.set(0xFFFFFFFF);
    else
        col.set(channel(a), channel(r), channel(g), channel(b));
    // Puts the script's alpha back for a caller that asked for allZero, since that caller builds
    // its black from it: "emissive 0 0 0 0" keeps alpha 0 instead of white's 255.
    if (allZero && *allZero)
        col.setAlpha(channel(a));
    return false;
}

// Reads one word, ended by white space, a comment or the end of the script. Braces are not split
// off, so they count only when white space surrounds them. The word is empty at the end of the
// script or, with noNewLine, when the line ends first.
void COgreMeshFileLoader::getMaterialToken(core::stringc& token, bool noNewLine)
{
    token = "";
    const size_t size = Script.size();
    bool parseString = false;
    bool comment = false;
    while (ScriptPos < size) {
        const u8 c = Script[ScriptPos];
        if (comment) {
            // The line feed closing a comment counts as any line end.
            if (c == '\n')
                comment = false;
            else
                ++ScriptPos;
            continue;
        }
        if (c == '/' && ScriptPos + 1 < size && Script[ScriptPos + 1] == '/') {
            ScriptPos += 2;
            comment = true;
            continue;
        }
        if (isWhite(c)) {
            if (c == '\n' && (noNewLine || parseString)) {
                // A line feed that ends a word stays for the next call, so
                // that a word read on the same line sees the line end (a
                // colour's missing alpha); in stay-on-line mode it also ends
                // an empty word. After a slash it is consumed.
                const bool afterSlash = parseString && token.size() && token[token.size() - 1] == '/';
                if (afterSlash)
                    ++ScriptPos;
                return;
            }
            // The blank that ends a word is consumed with it. In a line ending of "\r\n" this
            // takes the "\r" and leaves the "\n" for the next call to see.
            ++ScriptPos;
            if (parseString)
                return;
            continue;
        }
        parseString = true;
        token.append(static_cast<c8>(c));
        ++ScriptPos;
    }
}

} // namespace scene
} // namespace vdr
