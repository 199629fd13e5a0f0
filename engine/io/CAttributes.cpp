/*
 * Keeps an ordered list of named, typed values and reads or writes that list as XML. Each value is
 * an attribute object; the list holds one reference to it and drops that reference on removal or
 * clearing. Access by name or by index goes through the two private lookups, whose null result
 * becomes a fallback value, a skipped call or, when setting by name, a new attribute. The typed
 * methods for each kind of value are thin wrappers over shared templates that call the matching
 * virtual getter or setter, so conversion between types is left to the attribute classes. Reading
 * XML creates an attribute by element name and then lets it parse its own text.
 */
#include "CAttributes.h"

#include <cstring>
#include <cwchar>

#include "CAttributeImpl.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace io
{

namespace
{
// Used by both write and read when the caller gives no element name, so a set saved with the
// default is found again with the default.
const wchar_t* const DefaultElementName = L"attributes";

//! The index N of an XML attribute named "valueN" (N in decimal without
//! leading zeros) when N is below limit; otherwise -1.
s32 arrayEntryIndex(const wchar_t* name, u32 limit)
{
    // The name must start with exactly "value" in lower case; the comparison stops after those
    // five characters, so what follows is judged separately below.
    if (!name || std::wcsncmp(name, L"value", 5) != 0)
        return -1;
    const wchar_t* digits = name + 5;
    // A bare "value" has no index, and "value05" is refused so that each index has a single
    // spelling. "value0" passes because nothing follows the zero.
    if (!*digits || (digits[0] == L'0' && digits[1]))
        return -1;
    u64 n = 0;
    for (const wchar_t* p = digits; *p; ++p) {
        if (*p < L'0' || *p > L'9')
            return -1;
        // The limit is tested after each digit, so n is below a 32-bit limit before it is
        // multiplied again and the 64-bit sum cannot overflow, however long the digit string. With
        // limit 13, "value12" goes 1, then 12, and is accepted; with limit 12 the second step
        // returns -1.
        n = n * 10 + static_cast<u64>(*p - L'0');
        if (n >= limit)
            return -1;
    }
    // The cast keeps the value because the caller's limit comes from a non-negative s32, so n is
    // below the largest s32.
    return static_cast<s32>(n);
}

//! The attribute's value through the getter, or the fallback when it is
//! missing.
template <class T>
T valueOr(IAttribute* att, T (IAttribute::*getter)(), const T& fallback)
{
    // The getter is virtual dispatch through a member pointer, so the attribute's own class
    // decides how its value is turned into T. The result does not tell a missing attribute from
    // one that holds the fallback; callers who need to know use existsAttribute.
    return att ? (att->*getter)() : fallback;
}

//! Hands the value to the attribute's setter when the attribute exists.
template <class V, class T>
void setIfPresent(IAttribute* att, void (IAttribute::*setter)(V), const T& value)
{
    // V is the setter's exact parameter type and is named at the call, which picks one function
    // where a setter is overloaded, as setString and setColor are. T is deduced apart from V so
    // the value can travel here by reference even when the setter takes it by value.
    if (att)
        (att->*setter)(value);
}
} // namespace

// The driver may be null. When present it is grabbed here and dropped in the destructor, so it
// stays alive as long as the set that hands it to new texture attributes.
CAttributes::CAttributes(video::IVideoDriver* driver) : Driver(driver)
{
    if (Driver)
        Driver->grab();
}

CAttributes::~CAttributes()
{
    // The attributes are released before the driver, since texture attributes were created with
    // that driver pointer.
    clear();
    if (Driver)
        Driver->drop();
}

void CAttributes::clear()
{
    // Each entry holds the reference it was created with, which must be given up before the list
    // forgets the pointers; emptying the list alone would leak the attributes.
    for (u32 i = 0; i < Attributes.size(); ++i)
        Attributes[i]->drop();
    Attributes.clear();
}

// Linear search by exact name. The adders do not check for a name already in use, so duplicates
// can exist; the first one in list order wins and later ones can be reached by index alone. A null
// name finds nothing.
IAttribute* CAttributes::getAttributeP(const c8* attributeName) const
{
    if (!attributeName)
        return nullptr;
    for (u32 i = 0; i < Attributes.size(); ++i)
        if (Attributes[i]->Name == attributeName)
            return Attributes[i];
    return nullptr;
}

IAttribute* CAttributes::getAttributeP(s32 index) const
{
    // A negative index is turned away before the cast to unsigned, and an index equal to the size
    // is already out of range. With 3 attributes, 0 to 2 are valid and 3 or -1 gives nullptr.
    if (index < 0 || static_cast<u32>(index) >= Attributes.size())
        return nullptr;
    return Attributes[static_cast<u32>(index)];
}

// Common path for setting by name. An existing attribute keeps its place and its type and receives
// the value through the setter, so setting a float on an int attribute calls that attribute's
// setFloat and does not turn it into a float attribute. Otherwise the adder appends a new one of
// the value's own type. V and A are separate because a setter may take its value by copy while the
// adder takes a const reference.
template <class V, class A, class T>
void CAttributes::setOrAdd(const c8* attributeName, void (IAttribute::*setter)(V),
                           void (IAttributes::*adder)(const c8*, A), const T& value)
{
    if (IAttribute* att = getAttributeP(attributeName))
        (att->*setter)(value);
    else
        (this->*adder)(attributeName, value);
}

// Takes over the creation reference without grabbing another. A null pointer from the allocation
// is ignored, so an add can leave the list unchanged; code that goes on to use the last entry has
// to compare the size before and after.
void CAttributes::append(IAttribute* attribute)
{
    if (attribute)
        Attributes.push_back(attribute);
}

// Removes the first attribute of that name and leaves later duplicates in place, so the name may
// still exist afterwards. An unknown or null name does nothing.
void CAttributes::removeAttribute(const c8* attributeName)
{
    const s32 index = findAttribute(attributeName);
    if (index < 0)
        return;
    // The drop comes first because erasing loses the pointer. Erasing moves later entries down:
    // removing "b" from "a", "b", "c" changes the index of "c" from 2 to 1, so indices kept by a
    // caller must be looked up again.
    Attributes[static_cast<u32>(index)]->drop();
    Attributes.erase(static_cast<u32>(index));
}

s32 CAttributes::getAttributeCount() const
{
    return static_cast<s32>(Attributes.size());
}

// The returned text belongs to the attribute, so it must not be used after the attribute is
// removed or the set is cleared or read anew. A bad index gives nullptr, not an empty name.
const c8* CAttributes::getAttributeName(s32 index)
{
    IAttribute* att = getAttributeP(index);
    return att ? att->Name.c_str() : nullptr;
}

// A missing attribute reports EAT_UNKNOWN, which lets callers branch on the type without testing
// for existence first.
E_ATTRIBUTE_TYPE CAttributes::getAttributeType(const c8* attributeName)
{
    IAttribute* att = getAttributeP(attributeName);
    return att ? att->getType() : EAT_UNKNOWN;
}

E_ATTRIBUTE_TYPE CAttributes::getAttributeType(s32 index)
{
    IAttribute* att = getAttributeP(index);
    return att ? att->getType() : EAT_UNKNOWN;
}

// This type name is also the element name used in the XML form, so changing what an attribute
// returns here changes the file format and must be matched in readAttributeFromXML.
const wchar_t* CAttributes::getAttributeTypeString(const c8* attributeName)
{
    IAttribute* att = getAttributeP(attributeName);
    return att ? att->getTypeString() : L"unknown";
}

const wchar_t* CAttributes::getAttributeTypeString(s32 index)
{
    IAttribute* att = getAttributeP(index);
    return att ? att->getTypeString() : L"unknown";
}

bool CAttributes::existsAttribute(const c8* attributeName)
{
    return getAttributeP(attributeName) != nullptr;
}

// Same first-match rule as the lookup by name, but gives the position, which removeAttribute needs
// for erasing. The index holds until an earlier entry is removed or the set is cleared.
s32 CAttributes::findAttribute(const c8* attributeName)
{
    if (!attributeName)
        return -1;
    for (u32 i = 0; i < Attributes.size(); ++i)
        if (Attributes[i]->Name == attributeName)
            return static_cast<s32>(i);
    return -1;
}

// ---------------------------------------------------------------------------
// XML form

bool CAttributes::write(IXMLWriter* writer, bool writeXMLHeader, const wchar_t* elementName)
{
    // A null writer is the one case that returns false; results of the individual writer calls are
    // not checked.
    if (!writer)
        return false;
    if (writeXMLHeader)
        writer->writeXMLHeader();

    // Kept in a local because the closing tag must repeat the same name, and read stops at that
    // tag.
    const wchar_t* element = elementName ? elementName : DefaultElementName;
    writer->writeElement(element, false);
    writer->writeLineBreak();

    // Attributes are written in list order, so reading them back rebuilds the same order and
    // duplicates keep their precedence. Types that readAttributeFromXML does not know are written
    // as well but do not come back.
    for (u32 i = 0; i < Attributes.size(); ++i) {
        IAttribute* att = Attributes[i];
        const core::stringw name(att->Name);
        // An array does not fit the single name and value pair, so its entries become numbered XML
        // attributes of one element. The entries "a" and "b" give count="2" value0="a" value1="b"
        // after the name.
        if (att->getType() == EAT_STRINGWARRAY) {
            const core::array<core::stringw> entries = att->getArray();
            core::array<core::stringw> names;
            core::array<core::stringw> values;
            names.push_back(core::stringw(L"name"));
            values.push_back(name);
            names.push_back(core::stringw(L"count"));
            values.push_back(core::stringw(static_cast<unsigned int>(entries.size())));
            // The number is plain decimal without padding, which is the one spelling
            // arrayEntryIndex accepts.
            for (u32 n = 0; n < entries.size(); ++n) {
                core::stringw entryName(L"value");
                entryName += core::stringw(static_cast<unsigned int>(n));
                names.push_back(entryName);
                values.push_back(entries[n]);
            }
            writer->writeElement(att->getTypeString(), true, names, values);
        } else {
            // The text is held in a local so that the pointer from c_str() stays valid during the
            // writeElement call, as with name above.
            const core::stringw value = att->getStringW();
            writer->writeElement(att->getTypeString(), true, L"name", name.c_str(), L"value", value.c_str());
        }
        writer->writeLineBreak();
    }

    writer->writeClosingTag(element);
    writer->writeLineBreak();
    return true;
}

bool CAttributes::read(IXMLReader* reader, bool readCurrentElementOnly, const wchar_t* elementName)
{
    if (!reader)
        return false;
    // The old contents go before the element name is checked, so a call that returns false for a
    // wrong element still leaves the set empty. A null reader returns earlier and leaves the set
    // as it was.
    clear();

    const wchar_t* element = elementName ? elementName : DefaultElementName;
    // In this mode the reader must already stand on the opening element, whose name is compared
    // here. In the other mode reading starts from wherever the reader is, and the opening element
    // itself passes through readAttributeFromXML, which adds nothing for a name that is not a
    // known type.
    if (readCurrentElementOnly) {
        const wchar_t* nodeName = reader->getNodeName();
        if (!nodeName || std::wcscmp(nodeName, element) != 0)
            return false;
    }

    // Nesting is not tracked: elements at any depth are offered as attributes, and the first
    // closing tag with the expected name ends the loop. The reader is then left on that tag, so
    // the caller can go on with what follows it.
    while (reader->read()) {
        switch (reader->getNodeType()) {
        case EXN_ELEMENT:
            readAttributeFromXML(reader);
            break;
        case EXN_ELEMENT_END:
            if (std::wcscmp(reader->getNodeName(), element) == 0)
                return true;
            break;
        default:
            break;
        }
    }
    // Running out of input without meeting the closing tag also counts as success, with the
    // attributes found so far kept.
    return true;
}

void CAttributes::readAttributeFromXML(IXMLReader* reader)
{
    const wchar_t* element = reader->getNodeName();
    // The name is converted to narrow text once and must stay in scope until the end of the
    // method, because n points into it.
    const core::stringc name(reader->getAttributeValue(L"name"));
    const c8* n = name.c_str();
    // Type names are matched exactly, including case, against the element name.
    const auto is = [element](const wchar_t* typeName) { return std::wcscmp(element, typeName) == 0; };

    if (is(L"stringwarray")) {
        // The count is capped by the element's own attributes: every entry
        // that was written is one of them, so a larger count only names
        // entries the document does not hold.
        const s32 count = reader->getAttributeValueAsInt(L"count");
        const s32 held = reader->getAttributeCount();
        // A negative count becomes 0. An element with name, count, value0 and value1 holds 4 XML
        // attributes, so a count of 2 stays 2 while a count of 1000000 is cut to 4. This bounds
        // the memory by the size of the element instead of by a number in the file.
        const u32 entries = static_cast<u32>(count < 0 ? 0 : (count < held ? count : held));

        core::array<core::stringw> values;
        values.set_used(entries);
        core::array<u8> found;
        found.set_used(entries);
        // Entries are placed by the number in their name, so their order in the element does not
        // matter. With a count of 1, value1 is ignored, and name and count are passed over because
        // they do not start with "value". A repeated index keeps the first value taken.
        for (s32 i = 0; i < held; ++i) {
            const s32 index = arrayEntryIndex(reader->getAttributeName(i), entries);
            if (index >= 0 && !found[static_cast<u32>(index)]) {
                found[static_cast<u32>(index)] = 1;
                values[static_cast<u32>(index)] = reader->getAttributeValue(i);
            }
        }
        // The array is complete at this point, so it skips the setString step that the other types
        // go through.
        addArray(n, values);
        return;
    }

    // The other types are created with a placeholder value and then filled from text, which leaves
    // the parsing to each attribute class. The placeholders are not the values the getters return
    // for missing attributes: a box starts from -1 to 1 here, while a missing box reads as all
    // zeros.
    const u32 before = Attributes.size();
    // The element carries no list of literals, so the enumeration is created without one. Callers
    // get a number by passing their own list to getAttributeAsEnumeration.
    if (is(L"enum"))
        addEnum(n, static_cast<const c8*>(nullptr), nullptr);
    else if (is(L"color"))
        addColor(n, video::SColor(0));
    else if (is(L"colorf"))
        addColorf(n, video::SColorf(0.f, 0.f, 0.f, 1.f));
    else if (is(L"float"))
        addFloat(n, 0.f);
    else if (is(L"int"))
        addInt(n, 0);
    else if (is(L"bool"))
        addBool(n, false);
    else if (is(L"string"))
        addString(n, "");
    else if (is(L"texture"))
        addTexture(n, nullptr);
    else if (is(L"vector3d"))
        addVector3d(n, core::vector3df(0.f, 0.f, 0.f));
    else if (is(L"position"))
        addPosition2d(n, core::position2di(0, 0));
    else if (is(L"rect"))
        addRect(n, core::recti(0, 0, 0, 0));
    else if (is(L"matrix"))
        addMatrix(n, core::matrix4());
    else if (is(L"quaternion"))
        addQuaternion(n, core::quaternion(0.f, 0.f, 0.f, 1.f));
    else if (is(L"box3d"))
        addBox3d(n, core::aabbox3df(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f));
    else if (is(L"plane"))
        addPlane3d(n, core::plane3df());
    else if (is(L"triangle"))
        addTriangle3d(n, core::triangle3df());
    else if (is(L"line2d"))
        addLine2d(n, core::line2df(0.f, 0.f, 1.f, 1.f));
    else if (is(L"line3d"))
        addLine3d(n, core::line3df(0.f, 0.f, 0.f, 1.f, 1.f, 1.f));
    else
        return; // binary, user pointers, number lists and unknown names

    // If the add appended nothing, the last entry is an earlier attribute, or there is none at
    // all; without this test its value would be overwritten by text meant for another.
    if (Attributes.size() > before)
        Attributes.getLast()->setString(reader->getAttributeValueSafe(L"value"));
}

// ---------------------------------------------------------------------------
// int

void CAttributes::addInt(const c8* attributeName, s32 value)
{
    append(new (EMH_DEFAULT) CIntAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, s32 value)
{
    setOrAdd<s32>(attributeName, &IAttribute::setInt, &IAttributes::addInt, value);
}

// Gives 0 when the name is unknown, and asks an attribute of another type for its value as an int.
s32 CAttributes::getAttributeAsInt(const c8* attributeName)
{
    return valueOr<s32>(getAttributeP(attributeName), &IAttribute::getInt, 0);
}

s32 CAttributes::getAttributeAsInt(s32 index)
{
    return valueOr<s32>(getAttributeP(index), &IAttribute::getInt, 0);
}

// Setting by index changes an existing attribute and does not add one, since an index carries no
// name to create it with. This holds for the index setters of the other types too.
void CAttributes::setAttribute(s32 index, s32 value)
{
    setIfPresent<s32>(getAttributeP(index), &IAttribute::setInt, value);
}

// ---------------------------------------------------------------------------
// float

void CAttributes::addFloat(const c8* attributeName, f32 value)
{
    append(new (EMH_DEFAULT) CFloatAttribute(attributeName, value));
}

// On an existing attribute of another type the value goes through that type's setFloat, so what is
// read back depends on the type it was first added with.
void CAttributes::setAttribute(const c8* attributeName, f32 value)
{
    setOrAdd<f32>(attributeName, &IAttribute::setFloat, &IAttributes::addFloat, value);
}

f32 CAttributes::getAttributeAsFloat(const c8* attributeName)
{
    return valueOr<f32>(getAttributeP(attributeName), &IAttribute::getFloat, 0.f);
}

f32 CAttributes::getAttributeAsFloat(s32 index)
{
    return valueOr<f32>(getAttributeP(index), &IAttribute::getFloat, 0.f);
}

void CAttributes::setAttribute(s32 index, f32 value)
{
    setIfPresent<f32>(getAttributeP(index), &IAttribute::setFloat, value);
}

// ---------------------------------------------------------------------------
// narrow and wide text: a null text set by name removes the attribute

template <class T>
void CAttributes::setText(const c8* attributeName, const T* value)
{
    // Removal affects the first attribute of that name, so a duplicate behind it becomes visible.
    // For other text both template arguments are spelled out because setString and addString are
    // overloaded for narrow and wide text and could not be deduced.
    if (!value)
        removeAttribute(attributeName);
    else
        setOrAdd<const T*, const T*>(attributeName, &IAttribute::setString, &IAttributes::addString, value);
}

void CAttributes::addString(const c8* attributeName, const c8* value)
{
    append(new (EMH_DEFAULT) CStringAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, const c8* value)
{
    setText(attributeName, value);
}

core::stringc CAttributes::getAttributeAsString(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getString, core::stringc());
}

// A missing attribute passes an empty string to the copy helper. The temporary string lives until
// the call ends, which is long enough for the copy.
void CAttributes::getAttributeAsString(const c8* attributeName, c8* target, u32 bufferSize)
{
    copyTextToBuffer(getAttributeAsString(attributeName), target, bufferSize);
}

core::stringc CAttributes::getAttributeAsString(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getString, core::stringc());
}

// Unlike setting by name, a null text is handed on to the attribute here and does not remove it.
void CAttributes::setAttribute(s32 index, const c8* value)
{
    setIfPresent<const c8*>(getAttributeP(index), &IAttribute::setString, value);
}

// Wide text creates the same attribute class as narrow text, so the two forms share one type name
// in the XML and can be read through either getter.
void CAttributes::addString(const c8* attributeName, const wchar_t* value)
{
    append(new (EMH_DEFAULT) CStringAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, const wchar_t* value)
{
    setText(attributeName, value);
}

core::stringw CAttributes::getAttributeAsStringW(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getStringW, core::stringw());
}

void CAttributes::getAttributeAsStringW(const c8* attributeName, wchar_t* target, u32 bufferSize)
{
    copyTextToBuffer(getAttributeAsStringW(attributeName), target, bufferSize);
}

core::stringw CAttributes::getAttributeAsStringW(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getStringW, core::stringw());
}

void CAttributes::setAttribute(s32 index, const wchar_t* value)
{
    setIfPresent<const wchar_t*>(getAttributeP(index), &IAttribute::setString, value);
}

// ---------------------------------------------------------------------------
// binary data

void CAttributes::addBinary(const c8* attributeName, void* data, s32 dataSizeInBytes)
{
    append(new (EMH_DEFAULT) CBinaryAttribute(attributeName, data, dataSizeInBytes));
}

// Written out by hand because setOrAdd passes a single value and binary data needs a pointer and a
// size.
void CAttributes::setAttribute(const c8* attributeName, void* data, s32 dataSizeInBytes)
{
    if (IAttribute* att = getAttributeP(attributeName))
        att->setBinary(data, dataSizeInBytes);
    else
        addBinary(attributeName, data, dataSizeInBytes);
}

// There is no fallback here: when the attribute is missing outData is left untouched, so the
// caller has to fill it beforehand or test existsAttribute.
void CAttributes::getAttributeAsBinaryData(const c8* attributeName, void* outData, s32 maxSizeInBytes)
{
    if (IAttribute* att = getAttributeP(attributeName))
        att->getBinary(outData, maxSizeInBytes);
}

void CAttributes::getAttributeAsBinaryData(s32 index, void* outData, s32 maxSizeInBytes)
{
    if (IAttribute* att = getAttributeP(index))
        att->getBinary(outData, maxSizeInBytes);
}

void CAttributes::setAttribute(s32 index, void* data, s32 dataSizeInBytes)
{
    if (IAttribute* att = getAttributeP(index))
        att->setBinary(data, dataSizeInBytes);
}

// ---------------------------------------------------------------------------
// array of wide texts

void CAttributes::addArray(const c8* attributeName, const core::array<core::stringw>& value)
{
    append(new (EMH_DEFAULT) CStringWArrayAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, const core::array<core::stringw>& value)
{
    setOrAdd<core::array<core::stringw>>(attributeName, &IAttribute::setArray, &IAttributes::addArray, value);
}

// The result is returned by value, so changing it does not change the attribute; store it back
// with setAttribute. A missing attribute gives an empty array, the same as a stored array without
// entries.
core::array<core::stringw> CAttributes::getAttributeAsArray(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getArray, core::array<core::stringw>());
}

core::array<core::stringw> CAttributes::getAttributeAsArray(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getArray, core::array<core::stringw>());
}

void CAttributes::setAttribute(s32 index, const core::array<core::stringw>& value)
{
    setIfPresent<core::array<core::stringw>>(getAttributeP(index), &IAttribute::setArray, value);
}

// ---------------------------------------------------------------------------
// bool

void CAttributes::addBool(const c8* attributeName, bool value)
{
    append(new (EMH_DEFAULT) CBoolAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, bool value)
{
    setOrAdd<bool>(attributeName, &IAttribute::setBool, &IAttributes::addBool, value);
}

// Missing reads as false, so an option that should default to true needs an existsAttribute test
// first.
bool CAttributes::getAttributeAsBool(const c8* attributeName)
{
    return valueOr<bool>(getAttributeP(attributeName), &IAttribute::getBool, false);
}

bool CAttributes::getAttributeAsBool(s32 index)
{
    return valueOr<bool>(getAttributeP(index), &IAttribute::getBool, false);
}

void CAttributes::setAttribute(s32 index, bool value)
{
    setIfPresent<bool>(getAttributeP(index), &IAttribute::setBool, value);
}

// ---------------------------------------------------------------------------
// enumeration

void CAttributes::addEnum(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals)
{
    append(new (EMH_DEFAULT) CEnumAttribute(attributeName, enumValue, enumerationLiterals));
}

// Creates the attribute with empty text and the literals first, then selects the value through
// setInt, so the mapping from number to literal stays in the attribute class.
void CAttributes::addEnum(const c8* attributeName, s32 enumValue, const c8* const* enumerationLiterals)
{
    const u32 before = Attributes.size();
    addEnum(attributeName, "", enumerationLiterals);
    // The same guard as in XML reading: if nothing was appended, setInt would change an unrelated
    // attribute.
    if (Attributes.size() > before)
        Attributes.getLast()->setInt(enumValue);
}

void CAttributes::setAttribute(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals)
{
    // The literals travel with the value in both branches, so this does not use setOrAdd, which
    // carries one argument.
    if (IAttribute* att = getAttributeP(attributeName))
        att->setEnum(enumValue, enumerationLiterals);
    else
        addEnum(attributeName, enumValue, enumerationLiterals);
}

const c8* CAttributes::getAttributeAsEnumeration(const c8* attributeName)
{
    return valueOr<const c8*>(getAttributeP(attributeName), &IAttribute::getEnum, nullptr);
}

namespace
{
// Finds the attribute's enumeration text in the caller's list, which must end with a null pointer
// because that is what stops the loop. For the list "none", "linear", null, the text "linear"
// gives 1 and "Linear" gives -1, as the comparison is case-sensitive. A missing attribute, a null
// list and an attribute without enumeration text also give -1.
s32 literalIndex(IAttribute* att, const c8* const* literals)
{
    if (!att || !literals)
        return -1;
    const c8* value = att->getEnum();
    if (!value)
        return -1;
    for (s32 i = 0; literals[i]; ++i)
        if (std::strcmp(literals[i], value) == 0)
            return i;
    return -1;
}

// The type test must come before the cast, which is valid for enumeration attributes alone. For
// another type or a missing attribute outLiterals keeps its old contents, so an empty result has
// to be prepared by the caller.
void copyLiterals(IAttribute* att, core::array<core::stringc>& outLiterals)
{
    if (att && att->getType() == EAT_ENUM)
        outLiterals = static_cast<CEnumAttribute*>(att)->getLiterals();
}
} // namespace

// The number is a position in the list passed in, not in the one stored with the attribute, so the
// same text can give different numbers for different lists.
s32 CAttributes::getAttributeAsEnumeration(const c8* attributeName, const c8* const* enumerationLiteralsToUse)
{
    return literalIndex(getAttributeP(attributeName), enumerationLiteralsToUse);
}

s32 CAttributes::getAttributeAsEnumeration(s32 index, const c8* const* enumerationLiteralsToUse)
{
    return literalIndex(getAttributeP(index), enumerationLiteralsToUse);
}

// Gives the text itself; nullptr means that there is no such attribute or that the attribute
// offers no enumeration text.
const c8* CAttributes::getAttributeAsEnumeration(s32 index)
{
    return valueOr<const c8*>(getAttributeP(index), &IAttribute::getEnum, nullptr);
}

void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(const c8* attributeName,
                                                               core::array<core::stringc>& outLiterals)
{
    copyLiterals(getAttributeP(attributeName), outLiterals);
}

void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(s32 index, core::array<core::stringc>& outLiterals)
{
    copyLiterals(getAttributeP(index), outLiterals);
}

void CAttributes::setAttribute(s32 index, const c8* enumValue, const c8* const* enumerationLiterals)
{
    if (IAttribute* att = getAttributeP(index))
        att->setEnum(enumValue, enumerationLiterals);
}

// ---------------------------------------------------------------------------
// SColor

void CAttributes::addColor(const c8* attributeName, video::SColor value)
{
    append(new (EMH_DEFAULT) CColorAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, video::SColor value)
{
    setOrAdd<video::SColor>(attributeName, &IAttribute::setColor, &IAttributes::addColor, value);
}

// The fallback is the packed value 0, in which alpha is zero as well, so a missing colour reads as
// fully transparent.
video::SColor CAttributes::getAttributeAsColor(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getColor, video::SColor(0));
}

video::SColor CAttributes::getAttributeAsColor(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getColor, video::SColor(0));
}

void CAttributes::setAttribute(s32 index, video::SColor value)
{
    setIfPresent<video::SColor>(getAttributeP(index), &IAttribute::setColor, value);
}

// ---------------------------------------------------------------------------
// SColorf

void CAttributes::addColorf(const c8* attributeName, video::SColorf value)
{
    append(new (EMH_DEFAULT) CColorfAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, video::SColorf value)
{
    // setColor is overloaded for both colour classes; naming SColorf selects the floating-point
    // one, while the adder has a name of its own.
    setOrAdd<video::SColorf>(attributeName, &IAttribute::setColor, &IAttributes::addColorf, value);
}

video::SColorf CAttributes::getAttributeAsColorf(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getColorf, video::SColorf());
}

video::SColorf CAttributes::getAttributeAsColorf(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getColorf, video::SColorf());
}

void CAttributes::setAttribute(s32 index, video::SColorf value)
{
    setIfPresent<video::SColorf>(getAttributeP(index), &IAttribute::setColor, value);
}

// ---------------------------------------------------------------------------
// vector3d

void CAttributes::addVector3d(const c8* attributeName, core::vector3df value)
{
    append(new (EMH_DEFAULT) CVector3DAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::vector3df value)
{
    setOrAdd<core::vector3df>(attributeName, &IAttribute::setVector, &IAttributes::addVector3d, value);
}

// A missing vector reads as the origin, which suits positions; a caller reading a scale would want
// to test for existence first.
core::vector3df CAttributes::getAttributeAsVector3d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getVector, core::vector3df(0.f, 0.f, 0.f));
}

core::vector3df CAttributes::getAttributeAsVector3d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getVector, core::vector3df(0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::vector3df value)
{
    setIfPresent<core::vector3df>(getAttributeP(index), &IAttribute::setVector, value);
}

// ---------------------------------------------------------------------------
// position2d

void CAttributes::addPosition2d(const c8* attributeName, core::position2di value)
{
    append(new (EMH_DEFAULT) CPosition2DAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::position2di value)
{
    setOrAdd<core::position2di>(attributeName, &IAttribute::setPosition, &IAttributes::addPosition2d, value);
}

// Missing gives (0, 0), which is also the placeholder used when the element is read from XML.
core::position2di CAttributes::getAttributeAsPosition2d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getPosition, core::position2di(0, 0));
}

core::position2di CAttributes::getAttributeAsPosition2d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getPosition, core::position2di(0, 0));
}

void CAttributes::setAttribute(s32 index, core::position2di value)
{
    setIfPresent<core::position2di>(getAttributeP(index), &IAttribute::setPosition, value);
}

// ---------------------------------------------------------------------------
// rect

void CAttributes::addRect(const c8* attributeName, core::recti value)
{
    append(new (EMH_DEFAULT) CRectAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::recti value)
{
    setOrAdd<core::recti>(attributeName, &IAttribute::setRect, &IAttributes::addRect, value);
}

// A missing rectangle has all four edges at 0, so its width and height are 0 as well.
core::recti CAttributes::getAttributeAsRect(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getRect, core::recti(0, 0, 0, 0));
}

core::recti CAttributes::getAttributeAsRect(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getRect, core::recti(0, 0, 0, 0));
}

void CAttributes::setAttribute(s32 index, core::recti value)
{
    setIfPresent<core::recti>(getAttributeP(index), &IAttribute::setRect, value);
}

// ---------------------------------------------------------------------------
// matrix

void CAttributes::addMatrix(const c8* attributeName, const core::matrix4& value)
{
    append(new (EMH_DEFAULT) CMatrixAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, const core::matrix4& value)
{
    // The matrix is passed by reference as far as the call to setMatrix, whose parameter is a
    // copy, while addMatrix takes the reference itself.
    setOrAdd<core::matrix4>(attributeName, &IAttribute::setMatrix, &IAttributes::addMatrix, value);
}

core::matrix4 CAttributes::getAttributeAsMatrix(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getMatrix, core::matrix4());
}

core::matrix4 CAttributes::getAttributeAsMatrix(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getMatrix, core::matrix4());
}

void CAttributes::setAttribute(s32 index, const core::matrix4& value)
{
    setIfPresent<core::matrix4>(getAttributeP(index), &IAttribute::setMatrix, value);
}

// ---------------------------------------------------------------------------
// quaternion (a missing one reads as (0, 1, 0, 0), not as the identity)

void CAttributes::addQuaternion(const c8* attributeName, core::quaternion value)
{
    append(new (EMH_DEFAULT) CQuaternionAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::quaternion value)
{
    setOrAdd<core::quaternion>(attributeName, &IAttribute::setQuaternion, &IAttributes::addQuaternion, value);
}

// The fallback differs from the placeholder (0, 0, 0, 1) used in XML reading, so a missing
// quaternion and one just created from an element do not start equal. Code that wants no rotation
// by default has to test existsAttribute.
core::quaternion CAttributes::getAttributeAsQuaternion(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getQuaternion, core::quaternion(0.f, 1.f, 0.f, 0.f));
}

core::quaternion CAttributes::getAttributeAsQuaternion(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getQuaternion, core::quaternion(0.f, 1.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::quaternion value)
{
    setIfPresent<core::quaternion>(getAttributeP(index), &IAttribute::setQuaternion, value);
}

// ---------------------------------------------------------------------------
// box (missing: both corners at the origin)

void CAttributes::addBox3d(const c8* attributeName, core::aabbox3df value)
{
    append(new (EMH_DEFAULT) CBBoxAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::aabbox3df value)
{
    setOrAdd<core::aabbox3df>(attributeName, &IAttribute::setBBox, &IAttributes::addBox3d, value);
}

// The zero box is a valid single point at the origin, so the value alone does not show that the
// attribute was missing.
core::aabbox3df CAttributes::getAttributeAsBox3d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getBBox, core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

core::aabbox3df CAttributes::getAttributeAsBox3d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getBBox, core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::aabbox3df value)
{
    setIfPresent<core::aabbox3df>(getAttributeP(index), &IAttribute::setBBox, value);
}

// ---------------------------------------------------------------------------
// plane

void CAttributes::addPlane3d(const c8* attributeName, core::plane3df value)
{
    append(new (EMH_DEFAULT) CPlaneAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::plane3df value)
{
    setOrAdd<core::plane3df>(attributeName, &IAttribute::setPlane, &IAttributes::addPlane3d, value);
}

// Missing gives a default-constructed plane, the same value that XML reading starts from before it
// applies the text.
core::plane3df CAttributes::getAttributeAsPlane3d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getPlane, core::plane3df());
}

core::plane3df CAttributes::getAttributeAsPlane3d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getPlane, core::plane3df());
}

void CAttributes::setAttribute(s32 index, core::plane3df value)
{
    setIfPresent<core::plane3df>(getAttributeP(index), &IAttribute::setPlane, value);
}

// ---------------------------------------------------------------------------
// triangle

void CAttributes::addTriangle3d(const c8* attributeName, core::triangle3df value)
{
    append(new (EMH_DEFAULT) CTriangleAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::triangle3df value)
{
    setOrAdd<core::triangle3df>(attributeName, &IAttribute::setTriangle, &IAttributes::addTriangle3d, value);
}

// The fallback is a default-constructed triangle, as for a triangle element before its text is
// applied.
core::triangle3df CAttributes::getAttributeAsTriangle3d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getTriangle, core::triangle3df());
}

core::triangle3df CAttributes::getAttributeAsTriangle3d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getTriangle, core::triangle3df());
}

void CAttributes::setAttribute(s32 index, core::triangle3df value)
{
    setIfPresent<core::triangle3df>(getAttributeP(index), &IAttribute::setTriangle, value);
}

// ---------------------------------------------------------------------------
// line2d

void CAttributes::addLine2d(const c8* attributeName, core::line2df value)
{
    append(new (EMH_DEFAULT) CLine2dAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::line2df value)
{
    setOrAdd<core::line2df>(attributeName, &IAttribute::setLine2d, &IAttributes::addLine2d, value);
}

// Both ends of a missing line lie at the origin, so its length is 0; a direction taken from it is
// undefined and callers that normalise it should check first.
core::line2df CAttributes::getAttributeAsLine2d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getLine2d, core::line2df(0.f, 0.f, 0.f, 0.f));
}

core::line2df CAttributes::getAttributeAsLine2d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getLine2d, core::line2df(0.f, 0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::line2df value)
{
    setIfPresent<core::line2df>(getAttributeP(index), &IAttribute::setLine2d, value);
}

// ---------------------------------------------------------------------------
// line3d

void CAttributes::addLine3d(const c8* attributeName, core::line3df value)
{
    append(new (EMH_DEFAULT) CLine3dAttribute(attributeName, value));
}

void CAttributes::setAttribute(const c8* attributeName, core::line3df value)
{
    setOrAdd<core::line3df>(attributeName, &IAttribute::setLine3d, &IAttributes::addLine3d, value);
}

// As with line2d, a missing line has zero length, whereas XML reading starts from a line between
// (0, 0, 0) and (1, 1, 1).
core::line3df CAttributes::getAttributeAsLine3d(const c8* attributeName)
{
    return valueOr(getAttributeP(attributeName), &IAttribute::getLine3d, core::line3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

core::line3df CAttributes::getAttributeAsLine3d(s32 index)
{
    return valueOr(getAttributeP(index), &IAttribute::getLine3d, core::line3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::line3df value)
{
    setIfPresent<core::line3df>(getAttributeP(index), &IAttribute::setLine3d, value);
}

// ---------------------------------------------------------------------------
// texture: new values resolve names through the set's driver

void CAttributes::addTexture(const c8* attributeName, video::ITexture* value)
{
    append(new (EMH_DEFAULT) CTextureAttribute(attributeName, value, Driver));
}

// A null texture is passed on like any other value, so it does not remove the attribute in the way
// a null text does.
void CAttributes::setAttribute(const c8* attributeName, video::ITexture* value)
{
    setOrAdd<video::ITexture*>(attributeName, &IAttribute::setTexture, &IAttributes::addTexture, value);
}

// This method takes no reference for the caller, so code that keeps the texture beyond the life of
// the attribute should grab it.
video::ITexture* CAttributes::getAttributeAsTexture(const c8* attributeName)
{
    return valueOr<video::ITexture*>(getAttributeP(attributeName), &IAttribute::getTexture, nullptr);
}

video::ITexture* CAttributes::getAttributeAsTexture(s32 index)
{
    return valueOr<video::ITexture*>(getAttributeP(index), &IAttribute::getTexture, nullptr);
}

void CAttributes::setAttribute(s32 index, video::ITexture* value)
{
    setIfPresent<video::ITexture*>(getAttributeP(index), &IAttribute::setTexture, value);
}

// ---------------------------------------------------------------------------
// user pointer

void CAttributes::addUserPointer(const c8* attributeName, void* value)
{
    append(new (EMH_DEFAULT) CUserPointerAttribute(attributeName, value));
}

// A pointer to an unrelated class converts to void* in preference to bool, so it lands in this
// overload and not in the one for bool.
void CAttributes::setAttribute(const c8* attributeName, void* value)
{
    setOrAdd<void*>(attributeName, &IAttribute::setUserPointer, &IAttributes::addUserPointer, value);
}

// A stored null pointer and a missing attribute both read as nullptr. The type is lost in void*,
// so the caller must cast back to the type that was stored.
void* CAttributes::getAttributeAsUserPointer(const c8* attributeName)
{
    return valueOr<void*>(getAttributeP(attributeName), &IAttribute::getUserPointer, nullptr);
}

void* CAttributes::getAttributeAsUserPointer(s32 index)
{
    return valueOr<void*>(getAttributeP(index), &IAttribute::getUserPointer, nullptr);
}

void CAttributes::setAttribute(s32 index, void* value)
{
    setIfPresent<void*>(getAttributeP(index), &IAttribute::setUserPointer, value);
}

} // namespace io
} // namespace vdr
