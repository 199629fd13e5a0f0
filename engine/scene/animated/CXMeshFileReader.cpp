// Taking an X file in, and reading its tokens, numbers and structure.

#include <cstring>

#include "CXMeshFileLoader.h"
#include "IReadFile.h"
#include "MeshLoaderPath.h"
#include "fast_atof.h"
#include "os.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace scene
{

namespace
{

bool isWhiteSpace(c8 c)
{
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}

bool isDelimiter(c8 c)
{
    return c == ';' || c == ',' || c == '{' || c == '}';
}

// Indexed by token code minus 31, so code 40 is entry 9, "WORD". The null entries hold the place
// of codes without a word and must stay for the later ones to line up.
const c8* const BINARY_TOKENS[] = {"template", nullptr, nullptr,  nullptr,   nullptr,   nullptr, nullptr, nullptr,
                                   nullptr,    "WORD",  "DWORD",  "FLOAT",   "DOUBLE",  "CHAR",  "UCHAR", "SWORD",
                                   "SDWORD",   "void",  "string", "unicode", "cstring", "array"};
// Indexed by token code minus 10: code 10 gives "{" and code 20 gives ";". Binary files thus yield
// the same strings as text files, and the structure checks work on both.
const c8* const BINARY_PUNCTUATION[] = {"{", "}", "(", ")", "[", "]", "<", ">", ".", ",", ";"};

} // namespace

bool CXMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    if (!filename)
        return false;
    const size_t n = std::strlen(filename);
    return n >= 2 && filename[n - 2] == '.' && filename[n - 1] == 'x';
}

// Checks the 16-byte header and sets the state that the token and number readers rely on. Bytes 0
// to 3 are the signature, 8 to 11 the format and 12 to 15 the float width; bytes 4 to 7 are not
// looked at. The width is required of text files too, though only binary reading uses it.
bool CXMeshFileLoader::readFileIntoMemory(io::IReadFile* file)
{
    const s32 size = file->getSize();
    // The header is 16 bytes; files of 12 to 15 bytes cannot hold it either.
    if (size < 16) {
        os::Printer::log("X File is too small.", ELL_WARNING);
        os::Printer::log(CUT_SHORT, file->getFileName(), ELL_ERROR);
        return false;
    }
    // A memory file's block is read in place, nothing copied.
    if (!FileBlock.read(file)) {
        os::Printer::log("Could not read from x file.", ELL_WARNING);
        return false;
    }
    FileData = reinterpret_cast<const c8*>(FileBlock.data());
    DataEnd = FileData + size;
    if (std::strncmp(FileData, "xof ", 4) != 0) {
        os::Printer::log("Not an x file, wrong header.", ELL_WARNING);
        return false;
    }
    if (std::strncmp(FileData + 8, "txt ", 4) == 0)
        IsBinary = false;
    else if (std::strncmp(FileData + 8, "bin ", 4) == 0)
        IsBinary = true;
    else {
        os::Printer::log("Only uncompressed x files currently supported.", ELL_WARNING);
        return false;
    }
    ListValuesLeft = 0;
    if (std::strncmp(FileData + 12, "0032", 4) == 0)
        FloatWidth = 4;
    else if (std::strncmp(FileData + 12, "0064", 4) == 0)
        FloatWidth = 8;
    else {
        os::Printer::log("Float size not supported.", ELL_WARNING);
        return false;
    }
    // In a text file the rest of the header line is dropped; in a binary file the call does
    // nothing and the first token starts right at byte 16.
    ReadPos = FileData + 16;
    readUntilEndOfLine();
    FilePath = stripPathFromString(core::stringc(file->getFileName()), true);
    return true;
}

void CXMeshFileLoader::readUntilEndOfLine()
{
    if (IsBinary)
        return;
    while (ReadPos < DataEnd) {
        const c8 c = *ReadPos++;
        // Stopping at either character is enough for "\r\n": the "\n" left behind is skipped as
        // white space by the next reader.
        if (c == '\n' || c == '\r')
            return;
    }
}

void CXMeshFileLoader::findNextNoneWhiteSpace()
{
    if (IsBinary)
        return;
    // Loops because a comment may be followed by more white space or another comment.
    for (;;) {
        while (ReadPos < DataEnd && isWhiteSpace(*ReadPos))
            ++ReadPos;
        if (ReadPos >= DataEnd)
            return;
        if (*ReadPos == '#' || (*ReadPos == '/' && ReadPos + 1 < DataEnd && ReadPos[1] == '/'))
            readUntilEndOfLine();
        else
            return;
    }
}

// Moves to the next character that can begin a number, stepping over anything else, including ';'
// and ','. This is why the number readers can be called one after another without consuming
// separators themselves.
void CXMeshFileLoader::findNextNoneWhiteSpaceNumber()
{
    if (IsBinary)
        return;
    while (ReadPos < DataEnd) {
        const c8 c = *ReadPos;
        if (c == '-' || c == '.' || isDigit(c))
            return;
        if (c == '#' || (c == '/' && ReadPos + 1 < DataEnd && ReadPos[1] == '/'))
            readUntilEndOfLine();
        else
            ++ReadPos;
    }
}

u16 CXMeshFileLoader::readBinWord()
{
    // Too few bytes count as the end of the data: the position jumps to DataEnd, so callers can
    // tell this 0 from a real one by checking ReadPos.
    if (bytesLeft() < 2) {
        ReadPos = DataEnd;
        return 0;
    }
    const u16 v = core::le16(reinterpret_cast<const u8*>(ReadPos));
    ReadPos += 2;
    return v;
}

u32 CXMeshFileLoader::readBinDWord()
{
    if (bytesLeft() < 4) {
        ReadPos = DataEnd;
        return 0;
    }
    const u32 v = core::le32(reinterpret_cast<const u8*>(ReadPos));
    ReadPos += 4;
    return v;
}

// Returns the next token, or an empty string at the end of the data. An unknown binary code also
// gives an empty string, so the skipping loops stop on it instead of running on. Binary numbers,
// lists and GUIDs are stepped over and come back as placeholder words; their values have to be
// read with readInt or readFloat.
core::stringc CXMeshFileLoader::getNextToken()
{
    if (IsBinary) {
        // A token code needs two bytes; fewer is the end of the data.
        if (bytesLeft() < 2) {
            ReadPos = DataEnd;
            return core::stringc();
        }
        const s16 code = static_cast<s16>(readBinWord());
        switch (code) {
        case 1:
        case 2: {
            const u32 len = readBinDWord();
            const u32 trailer = code == 2 ? 2 : 0;
            // The sum is made in 64 bits so that a length near the 32-bit limit cannot wrap and
            // pass the test. A code 2 token with 5 characters takes 2 + 4 + 5 + 2 = 13 bytes in
            // all.
            if (u64(len) + trailer > bytesLeft()) {
                ReadPos = DataEnd;
                return core::stringc();
            }
            core::stringc s(ReadPos, len);
            ReadPos += len + trailer;
            return s;
        }
        case 3:
            ReadPos += bytesLeft() < 4 ? bytesLeft() : 4;
            return "<integer>";
        case 5:
            ReadPos += bytesLeft() < 16 ? bytesLeft() : 16;
            return "<guid>";
        case 6:
        case 7: {
            const u64 count = readBinDWord();
            // Needs 64 bits: 0x40000000 entries of 4 bytes are 2^32 bytes, which would wrap to 0
            // in 32 bits and skip nothing.
            const u64 skip = count * (code == 6 ? 4u : FloatWidth);
            ReadPos += skip > bytesLeft() ? bytesLeft() : static_cast<u32>(skip);
            return code == 6 ? "<int_list>" : "<flt_list>";
        }
        default:
            break;
        }
        if (code >= 10 && code <= 20)
            return BINARY_PUNCTUATION[code - 10];
        if (code >= 31 && code <= 52 && BINARY_TOKENS[code - 31])
            return BINARY_TOKENS[code - 31];
        return core::stringc();
    }

    findNextNoneWhiteSpace();
    if (ReadPos >= DataEnd)
        return core::stringc();
    if (isDelimiter(*ReadPos))
        return core::stringc(ReadPos++, 1);
    const c8* start = ReadPos;
    while (ReadPos < DataEnd && !isDelimiter(*ReadPos) && !isWhiteSpace(*ReadPos))
        ++ReadPos;
    return core::stringc(start, static_cast<u32>(ReadPos - start));
}

// In text the string must be quoted, with ';' directly after the closing quote, and is appended to
// what out already holds. In binary out is replaced, and the result is true even at the end of the
// data, where out is empty.
bool CXMeshFileLoader::getNextTokenAsString(core::stringc& out)
{
    if (IsBinary) {
        out = getNextToken();
        return true;
    }
    findNextNoneWhiteSpace();
    if (ReadPos >= DataEnd || *ReadPos != '"')
        return false;
    const c8* start = ++ReadPos;
    while (ReadPos < DataEnd && *ReadPos != '"')
        ++ReadPos;
    if (ReadPos >= DataEnd)
        return false; // no closing quote
    out.append(core::stringc(start, static_cast<u32>(ReadPos - start)));
    ++ReadPos;
    if (ReadPos >= DataEnd || *ReadPos != ';')
        return false;
    ++ReadPos;
    return true;
}

// Makes sure at least one value is open, counted in ListValuesLeft, which lives on between calls.
// One list of 16 floats therefore serves all 16 readFloat calls of readMatrix, and a list may also
// span several vectors.
bool CXMeshFileLoader::openBinaryValue()
{
    // An empty list holds no value: the next code opens the next one.
    while (ListValuesLeft == 0) {
        if (bytesLeft() < 2) {
            ReadPos = DataEnd;
            return false;
        }
        const u16 code = readBinWord();
        if (code == 6 || code == 7) {
            ListValuesLeft = readBinDWord();
            if (ReadPos >= DataEnd)
                return false;
        } else {
            // Any other code is taken as the head of a single value.
            ListValuesLeft = 1;
        }
    }
    return true;
}

u32 CXMeshFileLoader::readInt()
{
    if (IsBinary) {
        if (!openBinaryValue())
            return 0;
        --ListValuesLeft;
        if (bytesLeft() < 4) {
            ReadPos = DataEnd;
            ListValuesLeft = 0;
            return 0;
        }
        return readBinDWord();
    }
    findNextNoneWhiteSpaceNumber();
    // A sign or a point gives 0 and is left unread, since only digits are taken here.
    if (ReadPos >= DataEnd || *ReadPos == '-' || *ReadPos == '.')
        return 0;
    u32 value = 0;
    while (ReadPos < DataEnd && isDigit(*ReadPos))
        value = value * 10 + static_cast<u32>(*ReadPos++ - '0');
    return value;
}

f32 CXMeshFileLoader::readFloat()
{
    if (IsBinary) {
        if (!openBinaryValue())
            return 0.f;
        --ListValuesLeft;
        if (bytesLeft() < FloatWidth) {
            ReadPos = DataEnd;
            ListValuesLeft = 0;
            return 0.f;
        }
        if (FloatWidth == 8) {
            const u64 bits = core::le64(reinterpret_cast<const u8*>(ReadPos));
            ReadPos += 8;
            f64 d;
            // memcpy moves the bit pattern into the float type without breaking the aliasing
            // rules.
            std::memcpy(&d, &bits, 8);
            return static_cast<f32>(d);
        }
        const u32 bits = readBinDWord();
        f32 f;
        std::memcpy(&f, &bits, 4);
        return f;
    }

    findNextNoneWhiteSpaceNumber();
    f32 value = 0.f;
    ReadPos = core::fast_atof_move(ReadPos, DataEnd, value);
    return value;
}

bool CXMeshFileLoader::readVector2(core::vector2df& vec)
{
    vec.X = readFloat();
    vec.Y = readFloat();
    return true;
}

bool CXMeshFileLoader::readVector3(core::vector3df& vec)
{
    vec.X = readFloat();
    vec.Y = readFloat();
    vec.Z = readFloat();
    return true;
}

bool CXMeshFileLoader::readMatrix(core::matrix4& mat)
{
    for (u32 i = 0; i < 16; ++i)
        mat[i] = readFloat();
    // The elements were written one by one, so the matrix must not go on being treated as a known
    // identity.
    mat.setIdentityFlag(false);
    return checkForOneFollowingSemicolons();
}

namespace
{

u32 colorChannel(f32 value)
{
    // Maps 0 to 0 and 1 to 255; the mask keeps the result within the eight bits of a channel.
    return core::sat_cast<u32>(value * 255.0f) & 0xff;
}

} // namespace

bool CXMeshFileLoader::readRGB(video::SColor& color)
{
    // Read into locals because C++ does not fix the order in which function arguments are
    // evaluated, and each call moves ReadPos.
    const f32 r = readFloat();
    const f32 g = readFloat();
    const f32 b = readFloat();
    color.set(255, colorChannel(r), colorChannel(g), colorChannel(b));
    return checkForOneFollowingSemicolons();
}

bool CXMeshFileLoader::readRGBA(video::SColor& color)
{
    const f32 r = readFloat();
    const f32 g = readFloat();
    const f32 b = readFloat();
    const f32 a = readFloat();
    // The file stores alpha last, while set takes it first.
    color.set(colorChannel(a), colorChannel(r), colorChannel(g), colorChannel(b));
    return checkForOneFollowingSemicolons();
}

// Accepts "{" alone or a name followed by "{". Without a name outname is left untouched, so the
// caller should pass it in empty.
bool CXMeshFileLoader::readHeadOfDataObject(core::stringc* outname)
{
    core::stringc token = getNextToken();
    if (token == "{")
        return true;
    if (outname)
        *outname = token;
    return getNextToken() == "{";
}

bool CXMeshFileLoader::checkForOneFollowingSemicolons()
{
    // Binary numbers come without separators, so there is nothing to consume. In text the token
    // read is used up even when it is not ';'.
    if (IsBinary)
        return true;
    return getNextToken() == ";";
}

bool CXMeshFileLoader::checkForTwoFollowingSemicolons()
{
    if (IsBinary)
        return true;
    for (u32 k = 0; k < 2; ++k)
        if (getNextToken() != ";")
            return false;
    return true;
}

bool CXMeshFileLoader::checkForClosingBrace()
{
    return getNextToken() == "}";
}

bool CXMeshFileLoader::parseDataObjectTemplate()
{
    core::stringc name;
    if (!readHeadOfDataObject(&name)) {
        os::Printer::log("Left delimiter in template data object missing.", name.c_str(), ELL_ERROR);
        return false;
    }
    getNextToken(); // the GUID
    // Skips to the first "}" without counting depth, as a template body is not expected to hold
    // nested braces.
    for (;;) {
        const core::stringc s = getNextToken();
        if (s == "}")
            return true;
        if (s.empty())
            return false;
    }
}

// Skips an object of any kind with all its children by counting braces. The first loop passes over
// an optional name up to the opening brace, which is why depth starts at 1. False means the tokens
// ran out before the object was closed.
bool CXMeshFileLoader::parseUnknownDataObject()
{
    for (;;) {
        const core::stringc t = getNextToken();
        if (t.empty())
            return false;
        if (t == "{")
            break;
    }
    u32 depth = 1;
    while (depth > 0) {
        const core::stringc t = getNextToken();
        if (t.empty())
            return false;
        if (t == "{")
            ++depth;
        else if (t == "}")
            --depth;
    }
    return true;
}

bool CXMeshFileLoader::readCount(u32& count, const c8* what, u32 minBytes)
{
    count = readInt();
    // Dividing the bytes left avoids the overflow that count * minBytes could have; minBytes must
    // not be 0. With 100 bytes left and 12 per entry, 8 entries pass and 9 are refused, before a
    // caller sizes an array by the count.
    if (count <= bytesLeft() / minBytes)
        return true;
    os::Printer::log("X loader: count larger than the remaining data", what, ELL_WARNING);
    CutShort = true;
    return false;
}

} // namespace scene
} // namespace vdr
