// XML scene files: the whole graph written with the XML writer and read back
// with the XML reader, creating nodes and animators through the factories.

#include "CAttributes.h"
#include "CSceneManager.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneNodeAnimator.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "ISceneUserDataSerializer.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "XMLDocumentFiles.h"
#include "os.h"

#include <cwchar>

namespace vdr
{
namespace scene
{

namespace
{

// loadScene() sets this entry to false while it reads, where loadColladaScene() sets it to true.
const c8* const CREATE_SCENE_INSTANCES = "COLLADA_CreateSceneInstances";
// The writer and the reader share these names; changing one makes files saved earlier unreadable
// in that part.
const wchar_t* const SCENE_ELEMENT = L"vdr_scene";
const wchar_t* const NODE_ELEMENT = L"node";
const wchar_t* const ATTRIBUTES_ELEMENT = L"attributes";
const wchar_t* const MATERIALS_ELEMENT = L"materials";
const wchar_t* const ANIMATORS_ELEMENT = L"animators";
const wchar_t* const USER_DATA_ELEMENT = L"userData";

//! Node elements nested deeper than this are skipped with their subtree, so
//! that a hostile file cannot exhaust the stack.
const u32 MAX_NODE_DEPTH = 256;

} // namespace

// ---------------------------------------------------------------------------
// Writing

bool CSceneManager::saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer)
{
    // Leaves the opening of the file to writeNamedFile() and hands the open file to the overload
    // below.
    return io::writeNamedFile(FileSystem, filename,
                              [&](io::IWriteFile* file) { return saveScene(file, userDataSerializer); });
}

bool CSceneManager::saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer)
{
    return io::writeDocument(FileSystem, file,
                             [&](io::IXMLWriter* writer) { writeSceneNode(writer, this, userDataSerializer); });
}

void CSceneManager::writeSceneNode(io::IXMLWriter* writer, ISceneNode* node, ISceneUserDataSerializer* serializer)
{
    // A debug object is left out together with its whole subtree, since the children are written
    // further down in this same call.
    if (!writer || !node || node->isDebugObject())
        return;

    // Kept for the closing tag at the end, which must match the element opened here: the manager
    // being saved is the root, and the nodes below it are "node" elements.
    const wchar_t* elementName = SCENE_ELEMENT;
    if (node == this) {
        writer->writeElement(SCENE_ELEMENT, false);
    } else {
        elementName = NODE_ELEMENT;
        const c8* typeName = getSceneNodeTypeName(node->getType());
        const core::stringw wideType(typeName ? typeName : "");
        writer->writeElement(NODE_ELEMENT, false, L"type", wideType.c_str());
    }
    writer->writeLineBreak();
    writer->writeLineBreak();

    // Each call has its own set. It serves the node first and then its animators in turn, and is
    // dropped at the end.
    io::IAttributes* attr = FileSystem->createEmptyAttributes(Driver);
    node->serializeAttributes(attr);
    if (attr->getAttributeCount() != 0) {
        attr->write(writer);
        writer->writeLineBreak();
    }

    if (node->getMaterialCount() && Driver) {
        writer->writeElement(MATERIALS_ELEMENT);
        writer->writeLineBreak();
        // The sets carry no index. readMaterials() matches them to the node's materials by
        // position, so they are written in index order.
        for (u32 i = 0; i < node->getMaterialCount(); ++i) {
            io::IAttributes* material = Driver->createAttributesFromMaterial(node->getMaterial(i));
            if (!material)
                continue;
            material->write(writer);
            material->drop();
        }
        writer->writeClosingTag(MATERIALS_ELEMENT);
        writer->writeLineBreak();
    }

    if (!node->getAnimators().empty()) {
        writer->writeElement(ANIMATORS_ELEMENT);
        writer->writeLineBreak();
        for (ISceneNode::AnimatorList::ConstIterator it = node->getAnimators().begin();
             it != node->getAnimators().end(); ++it) {
            // Without the clear, an animator would also be written with the attributes of the node
            // or of the animator before it.
            attr->clear();
            const c8* typeName = getAnimatorTypeName((*it)->getType());
            // readAnimators() looks up this entry to choose the factory, so its name must be the
            // same in both places.
            attr->addString("Type", typeName ? typeName : "");
            (*it)->serializeAttributes(attr);
            attr->write(writer);
        }
        writer->writeClosingTag(ANIMATORS_ELEMENT);
        writer->writeLineBreak();
    }

    if (serializer) {
        // The serializer may return null for a node without user data; then no element is written.
        // A returned set is dropped here after writing.
        if (io::IAttributes* userData = serializer->createNodeUserData(node)) {
            writer->writeLineBreak();
            writer->writeElement(USER_DATA_ELEMENT);
            writer->writeLineBreak();
            userData->write(writer);
            writer->writeClosingTag(USER_DATA_ELEMENT);
            writer->writeLineBreak();
            writer->writeLineBreak();
            userData->drop();
        }
    }

    // Children are written inside the parent's element, so the nesting alone records the
    // hierarchy. They come after the parent's own data, so on loading a node is filled in before
    // its children are created.
    for (ISceneNode::ChildList::ConstIterator it = node->getChildren().begin(); it != node->getChildren().end(); ++it)
        writeSceneNode(writer, *it, serializer);

    attr->drop();
    writer->writeClosingTag(elementName);
    writer->writeLineBreak();
    writer->writeLineBreak();
}

// ---------------------------------------------------------------------------
// Reading

bool CSceneManager::loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer)
{
    return io::readNamedFile(FileSystem, filename, "Unable to open scene file",
                             [&](io::IReadFile* file) { return loadScene(file, userDataSerializer); });
}

bool CSceneManager::loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer)
{
    io::IXMLReader* reader =
        io::createDocumentReader(FileSystem, file, "Unable to open scene file", "Scene is not a valid XML file");
    // Returns before the setting below is touched, so nothing has to be restored.
    if (!reader)
        return false;

    const bool oldCreateInstances = Parameters->getAttributeAsBool(CREATE_SCENE_INSTANCES);
    Parameters->setAttribute(CREATE_SCENE_INSTANCES, false);
    // The first item need not be the scene element. With a comment in front, the call at depth 0
    // takes the comment and meets the scene element in its own loop, which then runs at depth 1.
    // Loaded nodes join those already in the graph; nothing is cleared here.
    while (reader->read())
        readSceneNode(reader, nullptr, userDataSerializer, 0);
    Parameters->setAttribute(CREATE_SCENE_INSTANCES, oldCreateInstances);
    reader->drop();
    // True means that the document could be opened and read. Nodes of unknown type are only logged
    // and do not change the result.
    return true;
}

void CSceneManager::readSceneNode(io::IXMLReader* reader, ISceneNode* parent, ISceneUserDataSerializer* serializer,
                                  u32 depth)
{
    ISceneNode* node = nullptr;
    // A null parent means either the top of the document or a place below a node that could not be
    // created. In the second case "node" elements create nothing, so the whole subtree of an
    // unknown type is read but left out.
    if (!parent) {
        if (reader->getNodeType() == io::EXN_ELEMENT && io::nodeNamed(reader, SCENE_ELEMENT))
            node = this;
    } else if (io::nodeNamed(reader, NODE_ELEMENT)) {
        const core::stringc typeName(reader->getAttributeValueSafe(L"type"));
        // Factories are asked from the last added to the first, so a later one can take over a
        // type name.
        for (u32 i = SceneNodeFactoryList.size(); i-- > 0 && !node;)
            node = SceneNodeFactoryList[i]->addSceneNode(typeName.c_str(), parent);
        if (!node)
            os::Printer::log("Could not create scene node of unknown type", typeName.c_str(), ELL_INFORMATION);
    }

    // Runs even when node is null, so that the reader still ends up behind this element and the
    // caller goes on with the right sibling.
    while (reader->read()) {
        const io::EXML_NODE type = reader->getNodeType();
        if (type == io::EXN_ELEMENT_END) {
            // A nested call consumes the end tag of its own element, so a node or scene end tag
            // seen here closes the current one. Other end tags, such as those of unknown elements,
            // are passed over.
            if (io::nodeNamed(reader, NODE_ELEMENT) || io::nodeNamed(reader, SCENE_ELEMENT))
                break;
            continue;
        }
        if (type != io::EXN_ELEMENT)
            continue;

        if (io::nodeNamed(reader, ATTRIBUTES_ELEMENT)) {
            if (io::IAttributes* attr = io::readAttributes(FileSystem, Driver, reader, true)) {
                if (node)
                    node->deserializeAttributes(attr);
                attr->drop();
            }
        } else if (io::nodeNamed(reader, MATERIALS_ELEMENT)) {
            readMaterials(reader, node);
        } else if (io::nodeNamed(reader, ANIMATORS_ELEMENT)) {
            readAnimators(reader, node);
        } else if (io::nodeNamed(reader, USER_DATA_ELEMENT)) {
            readUserData(reader, node, serializer);
        } else if (io::nodeNamed(reader, NODE_ELEMENT) || io::nodeNamed(reader, SCENE_ELEMENT)) {
            // A call at depth 255 may still open one at 256; at 256 the test is 257 > 256, and the
            // child is skipped while its parent reads on.
            if (depth + 1 > MAX_NODE_DEPTH) {
                os::Printer::log("Scene nodes nested too deep, subtree skipped", ELL_WARNING);
                io::skipElement(reader);
            } else {
                readSceneNode(reader, node, serializer, depth + 1);
            }
        } else {
            // Only the tag itself is passed over. Elements inside it are handled as if they stood
            // directly in this node.
            const core::stringc name(reader->getNodeName());
            os::Printer::log("Found unknown element in videruro scene file", name.c_str(), ELL_INFORMATION);
        }
    }

    // Comes after the loop, so the serializer sees a node with its attributes, user data and
    // children in place, and children are reported before their parent. The manager itself is
    // reported last, for the scene element.
    if (node && serializer)
        serializer->notifyNodeCreated(node);
}

//! Reads each "attributes" element up to the end of the element endName
//! into a new set and hands it to use.
template <class F>
void CSceneManager::readAttributeSets(io::IXMLReader* reader, const wchar_t* endName, F&& use)
{
    // Also ends when the document does, so a missing end tag cannot keep the loop running.
    while (reader->read()) {
        if (reader->getNodeType() == io::EXN_ELEMENT_END && io::nodeNamed(reader, endName))
            return;
        if (reader->getNodeType() != io::EXN_ELEMENT || !io::nodeNamed(reader, ATTRIBUTES_ELEMENT))
            continue;
        if (io::IAttributes* attr = io::readAttributes(FileSystem, Driver, reader, false)) {
            // The set is only lent to the callback, which must grab it to keep it beyond the call.
            use(attr);
            attr->drop();
        }
    }
}

void CSceneManager::readMaterials(io::IXMLReader* reader, ISceneNode* node)
{
    u32 count = 0;
    readAttributeSets(reader, MATERIALS_ELEMENT, [&](io::IAttributes* attr) {
        // Sets past the node's materials are read and ignored.
        if (node && Driver && count < node->getMaterialCount())
            Driver->fillMaterialStructureFromAttributes(node->getMaterial(count), attr);
        // Counts sets that are not applied as well, so that the position in the file stays the
        // material's index.
        ++count;
    });
}

void CSceneManager::readAnimators(io::IXMLReader* reader, ISceneNode* node)
{
    readAttributeSets(reader, ANIMATORS_ELEMENT, [&](io::IAttributes* attr) {
        // The sets are still read without a node, which brings the reader to the end of the
        // animators element.
        if (!node)
            return;
        const core::stringc typeName = attr->getAttributeAsString("Type");
        ISceneNodeAnimator* animator = nullptr;
        // Unlike the node factories these are asked from first to last, so the earliest one that
        // knows the type wins. A type none of them knows is passed over without a message.
        for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size() && !animator; ++i)
            animator = SceneNodeAnimatorFactoryList[i]->createSceneNodeAnimator(typeName.c_str(), node);
        if (animator) {
            animator->deserializeAttributes(attr);
            // Gives up the reference returned by the factory, so it has to follow the last use of
            // the animator here.
            animator->drop();
        }
    });
}

void CSceneManager::readUserData(io::IXMLReader* reader, ISceneNode* node, ISceneUserDataSerializer* serializer)
{
    // Without a serializer the user data is read and discarded, which keeps the reader in step for
    // the elements that follow.
    readAttributeSets(reader, USER_DATA_ELEMENT, [&](io::IAttributes* attr) {
        if (node && serializer)
            serializer->readNodeUserData(node, attr);
    });
}

} // namespace scene
} // namespace vdr
