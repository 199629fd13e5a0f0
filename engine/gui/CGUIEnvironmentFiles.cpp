// The environment's element factories and its XML GUI files.

#include "CGUIEnvironment.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "IGUIElementFactory.h"
#include "IGUISkin.h"
#include "IReadFile.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "XMLDocumentFiles.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{

//! Marks one more element open for the time the object lives.
class DepthGuard
{
public:
    // Tying the count to a scope keeps ReadDepth balanced on each way out of readGUIElement. The
    // counter is held by reference and must outlive the guard.
    explicit DepthGuard(u32& depth) : Depth(depth) { ++Depth; }
    ~DepthGuard() { --Depth; }
    // A copy would lower the counter a second time for one raise, and the unsigned depth could
    // wrap below zero.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    u32& Depth;
};

} // namespace

// The default factory is simply the one registered first, so the order of registration matters;
// null when there is none yet.
IGUIElementFactory* CGUIEnvironment::getDefaultGUIElementFactory() const
{
    return getGUIElementFactory(0);
}

void CGUIEnvironment::registerGUIElementFactory(IGUIElementFactory* factoryToAdd)
{
    if (!factoryToAdd)
        return;
    // The list keeps its own reference, so the caller may drop the factory after registering it. A
    // factory registered twice is listed and grabbed twice.
    factoryToAdd->grab();
    GUIElementFactoryList.push_back(factoryToAdd);
}

u32 CGUIEnvironment::getRegisteredGUIElementFactoryCount() const
{
    return GUIElementFactoryList.size();
}

IGUIElementFactory* CGUIEnvironment::getGUIElementFactory(u32 index) const
{
    if (index < GUIElementFactoryList.size())
        return GUIElementFactoryList[index];
    return nullptr;
}

// Asks the factories in order of registration and takes the first element made. For a type name
// that two of them know, the earlier one wins, so a later factory can add types but not replace
// them. Null means that no factory knew the name.
IGUIElement* CGUIEnvironment::addGUIElement(const c8* elementName, IGUIElement* parent)
{
    if (!parent)
        parent = this;
    for (u32 i = 0; i < GUIElementFactoryList.size(); ++i)
        if (IGUIElement* node = GUIElementFactoryList[i]->addGUIElement(elementName, parent))
            return node;
    return nullptr;
}

bool CGUIEnvironment::saveGUI(const c8* filename, IGUIElement* start)
{
    return io::writeNamedFile(FileSystem, filename, [&](io::IWriteFile* file) { return saveGUI(file, start); });
}

// A null start saves the whole tree from the root. The file-name overload ends up here too, with
// the file it has opened.
bool CGUIEnvironment::saveGUI(io::IWriteFile* file, IGUIElement* start)
{
    return io::writeDocument(FileSystem, file,
                             [&](io::IXMLWriter* writer) { writeGUIElement(writer, start ? start : this); });
}

bool CGUIEnvironment::loadGUI(const c8* filename, IGUIElement* parent)
{
    return io::readNamedFile(FileSystem, filename, "Unable to open gui file",
                             [&](io::IReadFile* file) { return loadGUI(file, parent); });
}

bool CGUIEnvironment::loadGUI(io::IReadFile* file, IGUIElement* parent)
{
    io::IXMLReader* reader =
        io::createDocumentReader(FileSystem, file, "Unable to open GUI file", "GUI is not a valid XML file");
    if (!reader)
        return false;
    // Each pass hands over one top-level node, and readGUIElement consumes an element together
    // with its content. The result tells whether the document could be opened; unknown elements
    // inside are logged and do not turn it into false.
    while (reader->read())
        readGUIElement(reader, parent);
    reader->drop();
    return true;
}

void CGUIEnvironment::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    // With no skin the set stays empty, and writeGUIElement then writes the root's children
    // without an element around them.
    if (!CurrentSkin)
        return;
    out->addEnum("Skin", CurrentSkin->getType(), GUISkinTypeNames);
    CurrentSkin->serializeAttributes(out, options);
}

void CGUIEnvironment::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (in->existsAttribute("Skin")) {
        const EGUI_SKIN_TYPE type =
            static_cast<EGUI_SKIN_TYPE>(in->getAttributeAsEnumeration("Skin", GUISkinTypeNames));
        // A skin of the same type is kept and only reads the new values, so pointers to it stay
        // good. When createSkin gives null, the current skin stays as well and reads the set
        // itself.
        if (!CurrentSkin || CurrentSkin->getType() != type) {
            if (IGUISkin* skin = createSkin(type)) {
                setSkin(skin);
                // setSkin has taken its own reference; this ends the one from createSkin.
                skin->drop();
            }
        }
        if (CurrentSkin)
            CurrentSkin->deserializeAttributes(in, options);
    }

    // Done whether or not the set names a skin: the root's area follows the screen and not the
    // file. Without a driver it becomes empty.
    core::rect<s32> screen(0, 0, 0, 0);
    if (Driver) {
        const core::dimension2d<s32>& size = Driver->getScreenSize();
        screen = core::rect<s32>(0, 0, size.Width, size.Height);
    }
    RelativeRect = screen;
    AbsoluteRect = screen;
}

void CGUIEnvironment::writeGUIElement(io::IXMLWriter* writer, IGUIElement* node)
{
    if (!writer || !node || !FileSystem)
        return;

    io::IAttributes* attr = FileSystem->createEmptyAttributes(nullptr);
    node->serializeAttributes(attr);

    const wchar_t* name = nullptr;
    // A node with no attributes gets no element of its own, but its children are still visited, so
    // they appear in the file directly under the nearest ancestor that was written. The closing
    // tag below depends on the same flag, which keeps the two paired.
    const bool tagged = attr->getAttributeCount() != 0;
    if (tagged) {
        if (node == this) {
            name = VDR_XML_FORMAT_GUI_ENV;
            writer->writeElement(name, false);
        } else {
            name = VDR_XML_FORMAT_GUI_ELEMENT;
            const core::stringw type(node->getTypeName());
            writer->writeElement(name, false, VDR_XML_FORMAT_GUI_ELEMENT_ATTR_TYPE, type.c_str());
        }
        writer->writeLineBreak();
        writer->writeLineBreak();
        attr->write(writer);
        writer->writeLineBreak();
    }

    // Sub-elements are left out together with everything below them, as the walk does not enter
    // them.
    const core::list<IGUIElement*>& children = node->getChildren();
    for (core::list<IGUIElement*>::ConstIterator it = children.begin(); it != children.end(); ++it)
        if (!(*it)->isSubElement())
            writeGUIElement(writer, *it);

    if (tagged) {
        writer->writeClosingTag(name);
        writer->writeLineBreak();
        writer->writeLineBreak();
    }
    attr->drop();
}

// Reads one element with its content, calling itself for nested ones, and leaves the reader on the
// closing tag. The root's element is accepted only with a null parent, so loading under a given
// parent does not alter the root or its skin.
void CGUIEnvironment::readGUIElement(io::IXMLReader* reader, IGUIElement* parent)
{
    if (!reader)
        return;
    const io::EXML_NODE type = reader->getNodeType();
    if (type == io::EXN_NONE || type == io::EXN_ELEMENT_END || type == io::EXN_PROCESSING_INSTRUCTION)
        return;

    // A hostile file could nest without end; past the cap the element and
    // everything inside it are passed over.
    if (ReadDepth >= MAX_GUI_FILE_DEPTH) {
        os::Printer::log("GUI file nests elements too deeply, skipped", core::stringc(reader->getNodeName()).c_str(),
                         ELL_WARNING);
        // Moves past the whole element. Otherwise the caller's loop would meet the closing tags
        // inside it and take the first for its own.
        if (type == io::EXN_ELEMENT)
            io::skipElement(reader);
        return;
    }
    // Counts this element until the function returns. Starting from 0, 256 nested elements are
    // read and the 257th is skipped.
    DepthGuard depth(ReadDepth);

    IGUIElement* node = nullptr;
    if (!parent && io::nodeNamed(reader, VDR_XML_FORMAT_GUI_ENV)) {
        node = this;
    } else if (io::nodeNamed(reader, VDR_XML_FORMAT_GUI_ELEMENT)) {
        const core::stringc kind(reader->getAttributeValue(VDR_XML_FORMAT_GUI_ELEMENT_ATTR_TYPE));
        node = addGUIElement(kind.c_str(), parent ? parent : this);
        if (!node)
            os::Printer::log("Could not create GUI element of unknown type", kind.c_str());
    }
    // The element may leave the tree while its content is read (a menu that
    // loses the focus to a later one does); it stays alive until then.
    if (node)
        node->grab();

    // Runs even when no element could be made, so that the reader still gets to the matching
    // closing tag and the siblings that follow are read correctly.
    while (reader->read()) {
        const io::EXML_NODE t = reader->getNodeType();
        const bool ours =
            io::nodeNamed(reader, VDR_XML_FORMAT_GUI_ELEMENT) || io::nodeNamed(reader, VDR_XML_FORMAT_GUI_ENV);
        // Nested GUI elements are consumed by the recursive call along with their closing tags, so
        // the first such tag seen here belongs to this element. Closing tags of other names are
        // ignored.
        if (t == io::EXN_ELEMENT_END) {
            if (ours)
                break;
        } else if (t == io::EXN_ELEMENT) {
            if (io::nodeNamed(reader, L"attributes")) {
                // The attributes are read from the file even without a node to give them to, which
                // moves the reader past them.
                if (io::IAttributes* attr = io::readAttributes(FileSystem, Driver, reader, true)) {
                    if (node)
                        node->deserializeAttributes(attr);
                    attr->drop();
                } else {
                    io::skipElement(reader);
                }
            } else if (ours) {
                readGUIElement(reader, node);
            } else {
                // Only the tag itself is passed over: the loop carries on into its content, so GUI
                // elements inside an unknown one are still read and attached to this node.
                os::Printer::log("Found unknown element in videruro GUI file",
                                 core::stringc(reader->getNodeName()).c_str());
            }
        }
    }

    if (node)
        node->drop();
}

} // namespace gui
} // namespace vdr
