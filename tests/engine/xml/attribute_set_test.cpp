/*
 * Exercises an attribute set through its direct calls, through the XML form it writes and reads,
 * and through the file system's factories. The XML reading cases hand a string to readSet, which
 * puts it behind a wide reader and passes that to the set. The round trip goes further: it writes
 * a set to a file, has iconv and xmllint judge the file, reads it into a second set with the same
 * driver and compares the two by index. Engine objects made with new or a create call are
 * reference counted, so the tests release them with drop, and some expect exact counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "AppFolder.h"
#include "CAttributes.h"
#include "CFileSystem.h"
#include "CXMLWriter.h"
#include "FakeTextures.h"
#include "XmlTestSupport.h"

using namespace vdr;
using namespace vdr::io;
using namespace xmltest;

namespace
{

//! The attribute set read from the XML text with the wide reader.
bool readSet(CAttributes& set, const std::string& xml, bool currentOnly = false, const wchar_t* element = nullptr)
{
    // makeReader gives the caller one reference, and the reader no longer needs the text once it
    // exists.
    IXMLReader* r = makeReader<wchar_t>(xml);
    // In this mode the set judges the node the reader already stands on. A new reader stands
    // before the first node, so it has to be moved first, and a text for this mode must begin with
    // the element itself and not with an XML header.
    if (currentOnly)
        r->read();
    const bool ok = set.read(r, currentOnly, element);
    // The result is kept in a variable so that the reader can be released before returning,
    // whether or not the read succeeded.
    r->drop();
    return ok;
}

// The null entry marks the end of the list, so wire has index 1 and index 3 is already outside.
const c8* const Modes[] = {"solid", "wire", "points", nullptr};
} // namespace

// Lookup by name, lookup by index, and the difference between adding and setting.
TEST(AttributeSet, AddSetFindAndRemove)
{
    // A set on the stack ends with its scope and must not be dropped.
    CAttributes set;
    set.addInt("a", 1);
    // Adding never looks for an existing name: "a" is now there twice. A name finds the first of
    // them, value 1, while the second is reached by its index.
    set.addInt("a", 2);
    EXPECT_EQ(set.getAttributeCount(), 2);
    EXPECT_EQ(set.getAttributeAsInt("a"), 1);
    EXPECT_EQ(set.getAttributeAsInt(1), 2);
    EXPECT_EQ(set.findAttribute("a"), 0);
    EXPECT_EQ(set.findAttribute("A"), -1);
    EXPECT_EQ(set.findAttribute(nullptr), -1);
    EXPECT_FALSE(set.existsAttribute("b"));

    set.clear();
    // The literal 0 is an int, so this picks the integer overload and not the null text that would
    // remove the attribute. The name is new, so the value is created with the type of the
    // argument.
    set.setAttribute("drawn", 0);
    EXPECT_EQ(set.getAttributeType("drawn"), EAT_INT);
    // The name exists now, so the value changes in place and the count stays at 1.
    set.setAttribute("drawn", 5);
    EXPECT_EQ(set.getAttributeCount(), 1);
    EXPECT_EQ(set.getAttributeAsInt("drawn"), 5);
    EXPECT_FALSE(set.getAttributeAsBool("Allow_ZWrite_On_Transparent"));

    // A value set under an existing name converts into that value's type.
    set.addBool("flag", false);
    // The integer 1 does not turn the attribute into an int; it becomes true in the existing bool.
    set.setAttribute("flag", 1);
    EXPECT_EQ(set.getAttributeType("flag"), EAT_BOOL);
    EXPECT_TRUE(set.getAttributeAsBool("flag"));
    set.setAttribute("drawn", "12");
    EXPECT_EQ(set.getAttributeType("drawn"), EAT_INT);
    EXPECT_EQ(set.getAttributeAsInt("drawn"), 12);

    // A null text removes the first attribute of the name, whatever its type,
    // and the later ones keep their order.
    set.addString("s", "x");
    set.addFloat("f", 1.5f);
    // The cast selects the narrow text overload. The set holds drawn, flag, s and f at this point,
    // so removing the second must leave drawn, s and f at indices 0 to 2.
    set.setAttribute("flag", static_cast<const c8*>(nullptr));
    ASSERT_EQ(set.getAttributeCount(), 3);
    EXPECT_STREQ(set.getAttributeName(0), "drawn");
    EXPECT_STREQ(set.getAttributeName(1), "s");
    EXPECT_STREQ(set.getAttributeName(2), "f");
    // Removing a name that is not there changes nothing, and no empty attribute is created for it.
    set.setAttribute("absent", static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(set.getAttributeCount(), 3);
    set.setAttribute("s", static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(set.getAttributeCount(), 2);
    // By index a null text goes to the value.
    set.setAttribute(0, static_cast<const c8*>(nullptr));
    // Index 0 is drawn, which held 12. The null text is read like an empty one and gives 0, and
    // the attribute itself stays, unlike with a null text set by name.
    EXPECT_EQ(set.getAttributeAsInt(0), 0);

    // A null name appends a value with an empty name.
    set.setAttribute(static_cast<const c8*>(nullptr), 3.f);
    // These are drawn, f and the new unnamed value, which went to the end.
    EXPECT_EQ(set.getAttributeCount(), 3);
    EXPECT_STREQ(set.getAttributeName(2), "");
    // An invalid index gives a null name, so a caller can tell it from the valid attribute whose
    // name is empty.
    EXPECT_EQ(set.getAttributeName(3), nullptr);
    EXPECT_EQ(set.getAttributeName(-1), nullptr);

    // Setters by an invalid index do nothing.
    set.setAttribute(7, 1);
    set.setAttribute(-1, core::vector3df(1, 2, 3));
    EXPECT_EQ(set.getAttributeCount(), 3);
}

TEST(AttributeSet, MissingValuesGiveTheDefaults)
{
    CAttributes set;
    // Seven entries make 7 the first index past the end.
    for (int i = 0; i < 7; ++i)
        set.addInt("i", i);
    EXPECT_EQ(set.getAttributeType(7), EAT_UNKNOWN);
    EXPECT_STREQ(set.getAttributeTypeString(7), L"unknown");
    EXPECT_STREQ(set.getAttributeTypeString("x"), L"unknown");
    EXPECT_STREQ(set.getAttributeTypeString(0), L"int");

    // These are the set's own answers for a missing attribute. They differ from what an attribute
    // answers for a type it has no form for: there the quaternion is 0, 0, 0, 1 and here it is 0,
    // 1, 0, 0.
    EXPECT_EQ(set.getAttributeAsQuaternion("x"), core::quaternion(0, 1, 0, 0));
    const core::plane3df plane = set.getAttributeAsPlane3d("x");
    EXPECT_EQ(plane.Normal, core::vector3df(0, 1, 0));
    // The distance is minus zero, which compares equal to zero, so only the sign bit can show it.
    EXPECT_TRUE(std::signbit(plane.D));
    EXPECT_TRUE(set.getAttributeAsMatrix(-1).hasIdentityFlag());
    EXPECT_EQ(set.getAttributeAsColor("x").color, 0u);
    // The float colour is opaque black, while the packed colour above is 0 and so has no alpha
    // either.
    EXPECT_EQ(set.getAttributeAsColorf("x").a, 1.f);
    EXPECT_EQ(set.getAttributeAsColorf("x").r, 0.f);
    EXPECT_EQ(set.getAttributeAsBox3d("x"), core::aabbox3df(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(set.getAttributeAsLine2d("x"), core::line2df(0, 0, 0, 0));
    EXPECT_EQ(set.getAttributeAsLine3d(99), core::line3df(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(set.getAttributeAsTriangle3d("x"), core::triangle3df());
    EXPECT_EQ(set.getAttributeAsRect("x"), core::recti(0, 0, 0, 0));
    EXPECT_EQ(set.getAttributeAsTexture("x"), nullptr);
    EXPECT_EQ(set.getAttributeAsUserPointer("x"), nullptr);
    EXPECT_TRUE(set.getAttributeAsArray("x").empty());
    EXPECT_STREQ(set.getAttributeAsString("x").c_str(), "");
    EXPECT_TRUE(set.getAttributeAsStringW(-3) == L"");
    EXPECT_EQ(set.getAttributeAsEnumeration("x"), nullptr);

    // Filled without a terminator, so the empty string below can only come from the call having
    // written one.
    c8 buffer[4] = {'z', 'z', 'z', 'z'};
    set.getAttributeAsString("x", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");
    // Unlike the text call, the binary call leaves the caller's buffer alone when the name is
    // missing.
    u8 bytes[2] = {5, 5};
    set.getAttributeAsBinaryData("x", bytes, 2);
    EXPECT_EQ(bytes[0], 5);
}

TEST(AttributeSet, TextIntoCallerBuffersIsCutToFit)
{
    CAttributes set;
    set.addString("n", "narrow text");
    set.addString("w", L"wide text");
    // Seven bytes hold six characters and the terminator, which cuts "narrow text" to "narrow" and
    // "wide text" to "wide t".
    c8 narrow[7];
    set.getAttributeAsString("n", narrow, sizeof(narrow));
    EXPECT_STREQ(narrow, "narrow");
    set.getAttributeAsString("w", narrow, sizeof(narrow));
    EXPECT_STREQ(narrow, "wide t");
    wchar_t wide[32];
    set.getAttributeAsStringW("n", wide, 32);
    EXPECT_STREQ(wide, L"narrow text");
    // The size counts characters and not bytes: 3 leaves room for two and the terminator.
    set.getAttributeAsStringW("w", wide, 3);
    EXPECT_STREQ(wide, L"wi");
    // With size 0 there is no room even for a terminator, so the buffer must keep "wide t" from
    // the earlier call.
    set.getAttributeAsString("n", narrow, 0); // nothing written
    EXPECT_STREQ(narrow, "wide t");
}

TEST(AttributeSet, Enumerations)
{
    CAttributes set;
    set.addEnum("mode", "wire", Modes);
    set.addEnum("byIndex", 2, Modes);
    // Index 9 lies outside the list, so the value starts with an empty text, as the check by index
    // 2 below shows.
    set.addEnum("outside", 9, Modes);
    set.addInt("notEnum", 1);

    EXPECT_STREQ(set.getAttributeAsEnumeration("byIndex"), "points");
    EXPECT_STREQ(set.getAttributeAsEnumeration(2), "");
    EXPECT_EQ(set.getAttributeAsEnumeration("mode", Modes), 1);
    const c8* const others[] = {"a", "b", nullptr};
    // The set looks the value's text up in the list the caller passes, not in the one stored with
    // the value. "wire" is not in this list, hence -1.
    EXPECT_EQ(set.getAttributeAsEnumeration("mode", others), -1);
    EXPECT_EQ(set.getAttributeAsEnumeration("mode", nullptr), -1);
    EXPECT_EQ(set.getAttributeAsEnumeration("notEnum", Modes), -1);
    EXPECT_EQ(set.getAttributeAsEnumeration(1, Modes), 2);
    // The set's comparison is exact; the value's own index folds case.
    set.setAttribute("mode", "WIRE", nullptr);
    // The null list in the call above leaves the stored literals in place. "WIRE" does not match
    // "wire" in the exact search through Modes, but getAttributeAsInt asks the value, which still
    // finds index 1 in its own list.
    EXPECT_EQ(set.getAttributeAsEnumeration("mode", Modes), -1);
    EXPECT_EQ(set.getAttributeAsInt("mode"), 1);

    core::array<core::stringc> literals;
    // The literals come back in list order without the closing null, so there are three.
    set.getAttributeEnumerationLiteralsOfEnumeration("mode", literals);
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_STREQ(literals[2].c_str(), "points");
    core::array<core::stringc> untouched;
    // This entry has to survive both calls below: for a value that is not an enumeration, or an
    // invalid index, the output array is not even cleared.
    untouched.push_back("keep");
    set.getAttributeEnumerationLiteralsOfEnumeration("notEnum", untouched);
    set.getAttributeEnumerationLiteralsOfEnumeration(17, untouched);
    ASSERT_EQ(untouched.size(), 1u);

    set.setAttribute("fresh", "solid", Modes);
    EXPECT_EQ(set.getAttributeType("fresh"), EAT_ENUM);
    EXPECT_EQ(set.getAttributeAsEnumeration("fresh", Modes), 0);
}

// The expected counts show who holds what: the set one reference to its driver, each texture value
// one to its texture.
TEST(AttributeSet, TexturesGoThroughTheSetsDriver)
{
    FakeDriver* driver = new (EMH_DEFAULT) FakeDriver();
    // Borrowed: the driver's cache owns the texture, so the test must not drop it.
    FakeTexture* rock = driver->add("rock.png");
    CAttributes* set = new (EMH_DEFAULT) CAttributes(driver);
    EXPECT_EQ(driver->getReferenceCount(), 2);

    set->addTexture("t", rock);
    EXPECT_EQ(set->getAttributeAsTexture("t"), rock);
    // The driver does not know this name and returns null, so the value loses rock instead of
    // keeping the old texture.
    set->setAttribute("t", "missing.png");
    EXPECT_EQ(set->getAttributeAsTexture(0), nullptr);

    // clear keeps the driver for values added afterwards.
    set->clear();
    // The value is created with no texture, but it still gets the set's driver. Without that the
    // name set next could not be resolved. FakeDriver lower-cases the request, so "ROCK.png" finds
    // "rock.png".
    set->addTexture("t", nullptr);
    set->setAttribute("t", "ROCK.png");
    EXPECT_EQ(set->getAttributeAsTexture("t"), rock);
    EXPECT_STREQ(set->getAttributeAsString("t").c_str(), "rock.png");
    set->setAttribute("u", static_cast<video::ITexture*>(rock));
    EXPECT_EQ(set->getAttributeType("u"), EAT_TEXTURE);
    // One reference is held by the cache and one each by the values t and u.
    EXPECT_EQ(rock->getReferenceCount(), 3);

    // This is the last reference to the set, so its values go with it. They give back both texture
    // references, and the driver falls back to the test's own one.
    set->drop();
    EXPECT_EQ(rock->getReferenceCount(), 1);
    EXPECT_EQ(driver->getReferenceCount(), 1);
    // The driver's destructor drops the cached textures, so rock must not be used after this.
    driver->drop();
}

TEST(AttributeSetXml, WorkedExampleIsWrittenExactly)
{
    CAttributes set;
    set.addInt("a", 5);
    set.addArray("s", wideArray({L"x", L"y"}));

    // The test keeps its own reference, since the file is examined after each writer has been
    // dropped.
    MemoryWriteFile* file = new (EMH_DEFAULT) MemoryWriteFile();
    CXMLWriter* writer = new (EMH_DEFAULT) CXMLWriter(file);
    EXPECT_TRUE(set.write(writer, true));
    writer->drop();
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(file->bytes().substr(0, 4), std::string("\xFF\xFE\0\0", 4));
    // Skipping 4 bytes passes over the mark. Lines end in a lone carriage return, and an array is
    // written as a count followed by one numbered value per entry.
    EXPECT_EQ(file->units(4), L"<?xml version=\"1.0\"?>\r"
                              L"<attributes>\r"
                              L"\t<int name=\"a\" value=\"5\" />\r"
                              L"\t<stringwarray name=\"s\" count=\"2\" value0=\"x\" value1=\"y\" />\r"
                              L"</attributes>\r");

    // No header, another element name.
    file->Bytes.clear();
    writer = new (EMH_DEFAULT) CXMLWriter(file);
    set.clear();
    // An empty set still writes its start and end tags. Without the header no mark is written
    // either, so the units below are read from byte 0.
    EXPECT_TRUE(set.write(writer, false, L"params"));
    EXPECT_FALSE(set.write(nullptr));
    writer->drop();
    EXPECT_EQ(file->units(), L"<params>\r</params>\r");
    file->drop();
}

TEST(AttributeSetXml, ReadingTheForm)
{
    CAttributes set;
    EXPECT_FALSE(set.read(nullptr));

    // Elements count at any depth; unknown and unread types add nothing; the
    // element end of the enclosing element stops the read.
    EXPECT_TRUE(readSet(set, "<?xml version=\"1.0\"?><attributes>"
                             "<int name=\"a\" value=\"7\"/>"
                             "<group><float name=\"f\" value=\"1.5\"/></group>"
                             "<binary name=\"b\" value=\"00ff\"/><userPointer name=\"u\" value=\"\"/>"
                             "<floatlist name=\"l\" value=\"1\"/><INT name=\"x\" value=\"1\"/>"
                             "<int value=\"3\"/><int name=\"novalue\"/>"
                             "</attributes><int name=\"after\" value=\"1\"/>"));
    // The four are a, f, the int without a name, and novalue. The end of group does not stop the
    // read, INT does not match int, and after lies behind the closing tag.
    ASSERT_EQ(set.getAttributeCount(), 4);
    EXPECT_EQ(set.getAttributeAsInt("a"), 7);
    EXPECT_EQ(set.getAttributeAsFloat("f"), 1.5f);
    EXPECT_STREQ(set.getAttributeName(2), "");
    EXPECT_EQ(set.getAttributeAsInt(2), 3);
    // The attribute is kept although its element has no value, and reads as 0.
    EXPECT_EQ(set.getAttributeAsInt("novalue"), 0);

    // Wrong current element: false, and the set is left empty.
    EXPECT_FALSE(readSet(set, "<other><int name=\"a\" value=\"1\"/></other>", true));
    // The set held four attributes before this call, so the zero shows that a read clears the set
    // even when it then fails.
    EXPECT_EQ(set.getAttributeCount(), 0);
    // The expected element is named p here. The int b follows its closing tag and is not taken.
    EXPECT_TRUE(readSet(set, "<p><int name=\"a\" value=\"1\"/></p><int name=\"b\" value=\"1\"/>", true, L"p"));
    EXPECT_EQ(set.getAttributeCount(), 1);
    // An empty enclosing element ends the read at once.
    EXPECT_TRUE(readSet(set, "<attributes/><int name=\"b\" value=\"1\"/>", true));
    EXPECT_EQ(set.getAttributeCount(), 0);
    // Running out before the closing tag is still a success.
    EXPECT_TRUE(readSet(set, "<attributes><bool name=\"b\" value=\"true\"/>"));
    EXPECT_TRUE(set.getAttributeAsBool("b"));

    // Names are narrowed to their low bytes.
    std::string utf16 = "\xFF\xFE";
    // The text is built by hand as little-endian UTF-16 behind its mark, low byte first: U+0141
    // becomes the bytes 41 01.
    for (char16_t c : std::u16string(u"<string name=\"\u0141x\" value=\"v\"/>")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_TRUE(readSet(set, utf16));
    // The low byte of 0x0141 is 0x41, the letter A.
    EXPECT_STREQ(set.getAttributeName(0), "Ax");
}

TEST(AttributeSetXml, StringArraysAreCappedByWhatTheElementHolds)
{
    CAttributes set;
    struct Case
    {
        const char* xml;
        // What the array must hold, in index order. An entry below the count that the element does
        // not carry is expected as an empty text.
        std::initializer_list<const wchar_t*> entries;
    };
    // Entries are found by their exact names, whatever their order. Of two value0 the first wins,
    // value2 is ignored when the count is 2, and neither value01 nor value stands for an entry. A
    // missing or negative count gives an empty array.
    const Case cases[] = {
        {"<stringwarray name=\"s\" count=\"3\" value0=\"a\" value2=\"c\"/>", {L"a", L"", L"c"}},
        {"<stringwarray name=\"s\" count=\"2\" value1=\"b\" value0=\"a\" value0=\"z\" value2=\"c\"/>", {L"a", L"b"}},
        {"<stringwarray name=\"s\" count=\"2\" value01=\"x\" value=\"y\"/>", {L"", L""}},
        {"<stringwarray name=\"s\"/>", {}},
        {"<stringwarray name=\"s\" count=\"-4\" value0=\"a\"/>", {}},
        // A count beyond the element's attributes names entries that are not
        // there: it is cut to the number of attributes.
        {"<stringwarray name=\"s\" count=\"2000000000\" value0=\"a\"/>", {L"a", L"", L""}},
        {"<stringwarray name=\"s\" count=\"1.5e30\" value0=\"a\"/>", {L"a", L"", L""}},
        {"<stringwarray name=\"s\" count=\"1e30\" value0=\"a\"/>", {L"a", L"", L""}},
    };
    // The elements with the huge counts have three attributes, name, count and value0, so they
    // give three entries of which just the first has a text.
    for (const Case& c : cases) {
        EXPECT_TRUE(readSet(set, c.xml));
        ASSERT_EQ(set.getAttributeCount(), 1) << c.xml;
        EXPECT_EQ(set.getAttributeType(0), EAT_STRINGWARRAY);
        EXPECT_TRUE(set.getAttributeAsArray("s") == wideArray(c.entries)) << c.xml;
    }
}

using AttributeSetFiles = AppFolder;

// The round trip through a real file in the fixture's folder, with an outside parser judging the
// file in between.
TEST_F(AttributeSetFiles, EveryTypeWritesValidXmlAndReadsBack)
{
    FakeDriver* driver = new (EMH_DEFAULT) FakeDriver();
    FakeTexture* stone = driver->add("stone.tga");
    IFileSystem* fs = createFileSystem();
    // Both sets are made with the same driver, so a texture name in the file leads back to the
    // same texture object.
    IAttributes* out = fs->createEmptyAttributes(driver);

    core::matrix4 matrix;
    matrix.setRotationDegrees(core::vector3df(10, 20, 30));
    matrix.setTranslation(core::vector3df(1, -2, 3.5f));
    u8 blob[] = {0xDE, 0xAD, 0x01};
    // Only the address is used, as some non-null pointer to store.
    int anything = 0;

    out->addInt("int", -123456);
    out->addFloat("float", -0.125f);
    // These characters are markup in XML: the writer has to escape them and the reader to restore
    // them.
    out->addString("string", "a <b> & \"c\" 'd'");
    out->addString("wstring", L"wide \x263A");
    out->addBool("bool", true);
    out->addEnum("enum", "wire", Modes);
    out->addColor("color", video::SColor(0x80FF4020u));
    out->addColorf("colorf", video::SColorf(0.25f, 0.5f, 0.75f, 1.f));
    out->addVector3d("vector3d", core::vector3df(1.5f, -2.25f, 1000.f));
    out->addPosition2d("position", core::position2di(-7, 300));
    out->addRect("rect", core::recti(1, 2, 30, 40));
    out->addMatrix("matrix", matrix);
    out->addQuaternion("quaternion", core::quaternion(0.1f, 0.2f, 0.3f, 0.9f));
    out->addBox3d("box3d", core::aabbox3df(-1, -2, -3, 4, 5, 6));
    out->addPlane3d("plane", core::plane3df(core::vector3df(0, 0, 1), -4.f));
    out->addTriangle3d("triangle",
                       core::triangle3df(core::vector3df(1, 2, 3), core::vector3df(4, 5, 6), core::vector3df(7, 8, 9)));
    out->addLine2d("line2d", core::line2df(1, 2, 3, 4));
    out->addLine3d("line3d", core::line3df(1, 2, 3, 4, 5, 6));
    out->addTexture("texture", stone);
    out->addArray("stringwarray", wideArray({L"one", L"", L"<three>"}));
    // Keep these two at the end. They are written but not read back, and the loop below compares
    // the sets by index, so an unread value further up would shift every one after it.
    out->addBinary("binary", blob, 3);
    out->addUserPointer("userPointer", &anything);

    IXMLWriter* writer = nullptr;
    printed([&] { writer = fs->createXMLWriter("attrs.xml"); });
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(out->write(writer, true));
    // Nothing else holds the file behind this writer, so it is released before the file is read
    // back.
    writer->drop();

    // The file starts with the UTF-32 little-endian mark and is well-formed
    // XML once converted to UTF-8.
    const std::string bytes = readFile("attrs.xml");
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE\0\0", 4));
    // A machine without xmllint fails here with a clear message instead of passing unchecked.
    ASSERT_EQ(std::system("command -v xmllint >/dev/null"), 0) << "xmllint (libxml2-utils) is needed";
    const std::string utf8Path = folder + "attrs.utf8.xml";
    const std::string convert = "iconv -f UTF-32LE -t UTF-8 '" + folder + "attrs.xml' > '" + utf8Path + "'";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    // With --noout the tool just parses, and a file that is not well-formed gives a non-zero exit
    // status.
    EXPECT_EQ(std::system(("xmllint --noout '" + utf8Path + "'").c_str()), 0);

    IXMLReader* reader = nullptr;
    printed([&] { reader = fs->createXMLReader("attrs.xml"); });
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getSourceFormat(), ETF_UTF32_LE);
    IAttributes* in = fs->createEmptyAttributes(driver);
    EXPECT_TRUE(in->read(reader));
    reader->drop();

    // Binary data, user pointers and number lists are written, not read.
    ASSERT_EQ(in->getAttributeCount(), out->getAttributeCount() - 2);
    for (s32 i = 0; i < in->getAttributeCount(); ++i) {
        // Adds the attribute's name to the message of a failing check, which would otherwise show
        // no more than the loop's line.
        SCOPED_TRACE(out->getAttributeName(i));
        EXPECT_STREQ(in->getAttributeName(i), out->getAttributeName(i));
        EXPECT_EQ(in->getAttributeType(i), out->getAttributeType(i));
        // The wide text is left out because its character above 8 bits does not survive: 0x263A
        // comes back as 0x3A, the colon. It is checked on its own below.
        if (std::string(out->getAttributeName(i)) != "wstring") {
            EXPECT_TRUE(in->getAttributeAsStringW(i) == out->getAttributeAsStringW(i));
        }
    }
    EXPECT_EQ(in->getAttributeAsInt("int"), -123456);
    EXPECT_EQ(in->getAttributeAsFloat("float"), -0.125f);
    EXPECT_STREQ(in->getAttributeAsString("string").c_str(), "a <b> & \"c\" 'd'");
    // A wide text comes back as a narrow string value, its characters cut to
    // 8 bits.
    EXPECT_STREQ(in->getAttributeAsString("wstring").c_str(), "wide :");
    EXPECT_TRUE(in->getAttributeAsBool("bool"));
    // The text "wire" is matched against the list passed here, so this does not depend on any
    // literals coming back with the value.
    EXPECT_EQ(in->getAttributeAsEnumeration("enum", Modes), 1);
    EXPECT_EQ(in->getAttributeAsColor("color"), video::SColor(0x80FF4020u));
    const video::SColorf cf = in->getAttributeAsColorf("colorf");
    EXPECT_FLOAT_EQ(cf.r, 0.25f);
    EXPECT_FLOAT_EQ(cf.g, 0.5f);
    EXPECT_FLOAT_EQ(cf.b, 0.75f);
    EXPECT_FLOAT_EQ(cf.a, 1.f);
    const core::vector3df v = in->getAttributeAsVector3d("vector3d");
    EXPECT_FLOAT_EQ(v.X, 1.5f);
    EXPECT_FLOAT_EQ(v.Y, -2.25f);
    EXPECT_FLOAT_EQ(v.Z, 1000.f);
    EXPECT_EQ(in->getAttributeAsPosition2d("position"), core::position2di(-7, 300));
    EXPECT_EQ(in->getAttributeAsRect("rect"), core::recti(1, 2, 30, 40));
    const core::matrix4 m = in->getAttributeAsMatrix("matrix");
    // The numbers travel as decimal text, so the elements are compared with a tolerance and not
    // exactly.
    for (u32 k = 0; k < 16; ++k)
        EXPECT_NEAR(m[k], matrix[k], 1e-6f) << k;
    const core::quaternion q = in->getAttributeAsQuaternion("quaternion");
    EXPECT_FLOAT_EQ(q.X, 0.1f);
    EXPECT_FLOAT_EQ(q.Y, 0.2f);
    EXPECT_FLOAT_EQ(q.Z, 0.3f);
    EXPECT_FLOAT_EQ(q.W, 0.9f);
    EXPECT_EQ(in->getAttributeAsBox3d("box3d"), core::aabbox3df(-1, -2, -3, 4, 5, 6));
    EXPECT_EQ(in->getAttributeAsPlane3d("plane"), core::plane3df(core::vector3df(0, 0, 1), -4.f));
    EXPECT_EQ(in->getAttributeAsTriangle3d("triangle"),
              core::triangle3df(core::vector3df(1, 2, 3), core::vector3df(4, 5, 6), core::vector3df(7, 8, 9)));
    EXPECT_EQ(in->getAttributeAsLine2d("line2d"), core::line2df(1, 2, 3, 4));
    EXPECT_EQ(in->getAttributeAsLine3d("line3d"), core::line3df(1, 2, 3, 4, 5, 6));
    // The same object and not just the same name: the reading set asked the shared driver, whose
    // cache holds stone.
    EXPECT_EQ(in->getAttributeAsTexture("texture"), stone);
    EXPECT_TRUE(in->getAttributeAsArray("stringwarray") == wideArray({L"one", L"", L"<three>"}));

    // The narrow reader of the file system sees the same file as UTF-32 too.
    IXMLReaderUTF8* narrow = nullptr;
    printed([&] { narrow = fs->createXMLReaderUTF8("attrs.xml"); });
    ASSERT_NE(narrow, nullptr);
    // The first node is the XML header, which the reader reports as a processing instruction.
    ASSERT_TRUE(narrow->read());
    EXPECT_EQ(narrow->getNodeType(), EXN_PROCESSING_INSTRUCTION);
    narrow->drop();

    in->drop();
    out->drop();
    fs->drop();
    driver->drop();
}

TEST_F(AttributeSetFiles, FactoryFailures)
{
    IFileSystem* fs = createFileSystem();
    // The pointers start as non-null dummies, so a null afterwards proves that the factory
    // returned it. They must never be followed or dropped.
    IXMLReader* reader = reinterpret_cast<IXMLReader*>(1);
    IXMLReaderUTF8* narrow = reinterpret_cast<IXMLReaderUTF8*>(1);
    IXMLWriter* writer = reinterpret_cast<IXMLWriter*>(1);
    printed([&] {
        reader = fs->createXMLReader("missing.xml");
        narrow = fs->createXMLReaderUTF8("missing.xml");
        // The folder does not exist, and creating a writer does not create it.
        writer = fs->createXMLWriter("no/such/folder/out.xml");
    });
    EXPECT_EQ(reader, nullptr);
    EXPECT_EQ(narrow, nullptr);
    EXPECT_EQ(writer, nullptr);
    // The cast chooses the overload that takes an open file instead of a file name.
    EXPECT_EQ(fs->createXMLReader(static_cast<IReadFile*>(nullptr)), nullptr);
    EXPECT_EQ(fs->createXMLReaderUTF8(static_cast<IReadFile*>(nullptr)), nullptr);

    // A writer over no file writes nothing and does not fail.
    IXMLWriter* none = fs->createXMLWriter(static_cast<IWriteFile*>(nullptr));
    ASSERT_NE(none, nullptr);
    none->writeXMLHeader();
    none->drop();

    // Creating a writer by name empties an existing file.
    writeFile("old.xml", "old content");
    printed([&] { writer = fs->createXMLWriter("old.xml"); });
    ASSERT_NE(writer, nullptr);
    writer->drop();
    // The old content went when the file was opened. The new file is empty, as not even the mark
    // is written before the header.
    EXPECT_EQ(readFile("old.xml"), "");
    fs->drop();
}
