/*
 * Builds a binary Ogre mesh in memory from XML text, so a test can state a mesh in readable form
 * and feed the loader either byte order. The text is first flattened into a list of tags, which
 * convert then walks with a single index. Chunks are built from the inside out, because a chunk's
 * header holds the length of its finished body. The input has to be well formed: a missing
 * attribute that is needed makes at() throw, and tags that are not known are passed over.
 */
#ifndef QBX_TESTS_OGRE_MESH_WRITER_H_INCLUDED
#define QBX_TESTS_OGRE_MESH_WRITER_H_INCLUDED

// Binary Ogre meshes (versions 1.30 and 1.40, either byte order) made from
// the text of a ".mesh.xml" file: the geometry, sub-meshes and faces the
// loader reads.

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vdrTypes.h"

namespace ogre_test
{

using namespace vdr;

//! One tag of the XML text: its name (with a leading '/' for an end tag) and
//! attributes.
struct Tag
{
    std::string name;
    std::map<std::string, std::string> attributes;
};

// Lists the tags in document order and drops the text between them, along with declarations and
// comments. Attribute values must stand in double quotes and must not contain '>', since the first
// one found ends the tag.
inline std::vector<Tag> tags(const std::string& xml)
{
    std::vector<Tag> out;
    size_t p = 0;
    while ((p = xml.find('<', p)) != std::string::npos) {
        const size_t end = xml.find('>', p);
        if (end == std::string::npos)
            break;
        const std::string body = xml.substr(p + 1, end - p - 1);
        p = end + 1;
        if (body.empty() || body[0] == '?' || body[0] == '!')
            continue;
        Tag tag;
        size_t i = 0;
        // The name ends at a blank or at the '/' of a self-closing tag. An end tag stops at once
        // with i at 0 and gets its name below.
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/')
            ++i;
        tag.name = body.substr(0, i ? i : 1);
        if (body[0] == '/')
            tag.name = "/" + body.substr(1);
        // Works back from each '=' to the name and forward to the quotes. In face v1="0" the '='
        // is at 7, the name runs from 5 to 7 and the quotes are at 8 and 10, so v1 becomes 0 and
        // the search goes on at 11.
        while (true) {
            const size_t eq = body.find('=', i);
            if (eq == std::string::npos)
                break;
            size_t k = eq;
            while (k > 0 && std::isspace(static_cast<unsigned char>(body[k - 1])))
                --k;
            size_t s = k;
            while (s > 0 && !std::isspace(static_cast<unsigned char>(body[s - 1])))
                --s;
            const size_t q1 = body.find('"', eq);
            const size_t q2 = body.find('"', q1 + 1);
            tag.attributes[body.substr(s, k - s)] = body.substr(q1 + 1, q2 - q1 - 1);
            i = q2 + 1;
        }
        out.push_back(tag);
        // A self-closing tag also yields its end tag, so loops that wait for "/geometry" or
        // "/submesh" stop in either spelling.
        if (!body.empty() && body.back() == '/')
            out.push_back({"/" + tag.name, {}});
    }
    return out;
}

//! Writes fields in one byte order.
struct Writer
{
    // True puts the high byte first. Writers whose output is joined must agree on it.
    bool big;
    std::string s;
    // Takes the low 16 bits and drops the rest, which w32 relies on. 0x1234 becomes 12 34 in big
    // order and 34 12 in little.
    void w16(u32 v)
    {
        const char a = static_cast<char>(v), b = static_cast<char>(v >> 8);
        s += big ? std::string{b, a} : std::string{a, b};
    }
    void w32(u32 v)
    {
        // The two halves must swap along with their bytes: 0x11223344 is written 11 22 33 44 or 44
        // 33 22 11.
        if (big) {
            w16(v >> 16);
            w16(v);
        } else {
            w16(v);
            w16(v >> 16);
        }
    }
    void wf(float f)
    {
        // Copies the bit pattern, so that the float goes through the same byte ordering as an
        // integer.
        u32 v;
        std::memcpy(&v, &f, 4);
        w32(v);
    }
    // The length counts the header too, 2 bytes of id and 4 of length: a body of 10 bytes is
    // stored as 16.
    void chunk(u32 id, const std::string& body)
    {
        w16(id);
        w32(static_cast<u32>(6 + body.size()));
        s += body;
    }
};

// One <vertexbuffer>: which elements a vertex has, and its numbers in document order. They are
// written out unsorted, so the XML must give position, normal and texture coordinates in that
// order.
struct XmlBuffer
{
    bool positions = false, normals = false;
    int texcoords = 0;
    std::vector<f32> values;
};

//! The geometry chunk of one <geometry> or <sharedgeometry> element.
inline std::string geometryChunk(bool big, int vertexCount, const std::vector<XmlBuffer>& buffers)
{
    Writer declaration{big, ""};
    for (size_t b = 0; b < buffers.size(); ++b) {
        // Offsets count from the start of a vertex within its own buffer. With position, normal
        // and one texture coordinate they are 0, 12 and 24.
        u32 offset = 0;
        auto element = [&](u32 type, u32 semantic, u32 size, u32 index) {
            Writer e{big, ""};
            for (u32 v : {static_cast<u32>(b), type, semantic, offset, index})
                e.w16(v);
            declaration.chunk(0x5110, e.s);
            // Moves on only after the element is written, as its own offset is where it begins.
            offset += size;
        };
        if (buffers[b].positions)
            element(2, 1, 12, 0);
        if (buffers[b].normals)
            element(2, 4, 12, 0);
        for (int t = 0; t < buffers[b].texcoords; ++t)
            element(1, 7, 8, static_cast<u32>(t));
    }
    Writer body{big, ""};
    body.w32(static_cast<u32>(vertexCount));
    body.chunk(0x5100, declaration.s);
    for (size_t b = 0; b < buffers.size(); ++b) {
        // Must equal the offset reached in the declaration above, for example 12 + 12 + 8 = 32
        // bytes per vertex.
        const u32 size = (buffers[b].positions ? 12 : 0) + (buffers[b].normals ? 12 : 0) + 8 * buffers[b].texcoords;
        Writer vb{big, ""};
        vb.w16(static_cast<u32>(b));
        vb.w16(size);
        Writer data{big, ""};
        for (f32 f : buffers[b].values)
            data.wf(f);
        vb.chunk(0x5210, data.s);
        body.chunk(0x5200, vb.s);
    }
    Writer g{big, ""};
    g.chunk(0x5000, body.s);
    return g.s;
}

//! The binary form of a ".mesh.xml" file.
inline std::string convert(const std::string& xml, const std::string& version, bool big)
{
    const std::vector<Tag> all = tags(xml);
    std::string meshBody(1, '\0'); // not skeletal
    std::string submeshes;
    // Shared by the outer loop and the geometry lambda. The lambda stops on the closing tag, and
    // the caller's own ++i steps past it.
    size_t i = 0;
    auto geometry = [&](int vertexCount) {
        std::vector<XmlBuffer> buffers;
        for (++i; i < all.size() && all[i].name != "/geometry" && all[i].name != "/sharedgeometry"; ++i) {
            const Tag& t = all[i];
            if (t.name == "vertexbuffer") {
                XmlBuffer b;
                b.positions = t.attributes.count("positions") && t.attributes.at("positions") == "true";
                b.normals = t.attributes.count("normals") && t.attributes.at("normals") == "true";
                b.texcoords = t.attributes.count("texture_coords") ? std::stoi(t.attributes.at("texture_coords")) : 0;
                buffers.push_back(b);
            } else if (t.name == "position" || t.name == "normal") {
                // The numbers go to the latest buffer, so a <vertexbuffer> has to come before
                // them.
                for (const char* a : {"x", "y", "z"})
                    buffers.back().values.push_back(std::stof(t.attributes.at(a)));
            } else if (t.name == "texcoord") {
                for (const char* a : {"u", "v"})
                    buffers.back().values.push_back(std::stof(t.attributes.at(a)));
            }
        }
        return geometryChunk(big, vertexCount, buffers);
    };
    for (; i < all.size(); ++i) {
        // The reference stays valid while i moves on, because the list no longer changes; the
        // material is read from it after the inner loop.
        const Tag& t = all[i];
        if (t.name == "sharedgeometry") {
            meshBody += geometry(std::stoi(t.attributes.at("vertexcount")));
        } else if (t.name == "submesh") {
            const bool shared = t.attributes.at("usesharedvertices") == "true";
            std::vector<u32> faces;
            std::string own;
            for (++i; i < all.size() && all[i].name != "/submesh"; ++i) {
                if (all[i].name == "face")
                    for (const char* a : {"v1", "v2", "v3"})
                        faces.push_back(static_cast<u32>(std::stoul(all[i].attributes.at(a))));
                else if (all[i].name == "geometry")
                    own = geometry(std::stoi(all[i].attributes.at("vertexcount")));
            }
            // The order is fixed: name ended by a line feed, shared flag, index count, index width
            // flag, then the indices.
            Writer sub{big, t.attributes.at("material") + "\n"};
            sub.s += shared ? '\1' : '\0';
            // Counts indices, three for each face.
            sub.w32(static_cast<u32>(faces.size()));
            // A zero here announces 16-bit indices, matching the w16 below.
            sub.s += '\0';
            for (u32 f : faces)
                sub.w16(f);
            // Empty when the sub-mesh uses the shared vertices and brings no geometry.
            sub.s += own;
            Writer op{big, ""};
            op.w16(4);
            sub.chunk(0x4010, op.s);
            Writer c{big, ""};
            c.chunk(0x4000, sub.s);
            submeshes += c.s;
        }
    }
    // Sub-meshes are collected apart so that the shared geometry comes before them wherever it
    // stands in the XML.
    meshBody += submeshes;
    Writer file{big, ""};
    // The file header has an id but no length, so it is not written with chunk().
    file.w16(0x1000);
    file.s += version + "\n";
    file.chunk(0x3000, meshBody);
    return file.s;
}

//! A ".mesh.xml" of one sub-mesh with its own positions and the faces given.
inline std::string positionsXml(int vertices, const std::vector<int>& faces)
{
    // Vertex v lies at (v, 1, 2). Face numbers are not compared with the vertex count, so a test
    // can also ask for faces that point past the vertices.
    std::string xml = "<mesh><submeshes><submesh material=\"m\" usesharedvertices=\"false\"><faces>";
    // An incomplete triple at the end is left out: 7 numbers give 2 faces. Adding to i, rather
    // than subtracting from the size, keeps an empty list from wrapping.
    for (size_t i = 0; i + 2 < faces.size(); i += 3)
        xml += "<face v1=\"" + std::to_string(faces[i]) + "\" v2=\"" + std::to_string(faces[i + 1]) + "\" v3=\"" +
               std::to_string(faces[i + 2]) + "\"/>";
    xml += "</faces><geometry vertexcount=\"" + std::to_string(vertices) + "\"><vertexbuffer positions=\"true\">";
    for (int v = 0; v < vertices; ++v)
        xml += "<vertex><position x=\"" + std::to_string(v) + "\" y=\"1\" z=\"2\"/></vertex>";
    return xml + "</vertexbuffer></geometry></submesh></submeshes></mesh>";
}

} // namespace ogre_test

#endif
