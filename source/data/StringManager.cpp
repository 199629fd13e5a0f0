/*
 * Loads localised text sheets on demand, looks texts up by id and draws them through the GUI font.
 * An id is split into sheet and index; getString reads the sheet of the current language if it is
 * not yet held and returns a pointer into it. A language becomes current through switchPack, which
 * needs its sheet 0 from loadPack first. For drawing, a text goes through processString and ToWide
 * into a static buffer, and printString breaks it into lines if asked. These static buffers are
 * overwritten by the next call, so results must be used or copied before then.
 */
#include "StringManager.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <cwchar>

#include "app/Application.h"
#include "app/FileSystemSDL.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "app/Logs.h"
#include "VideruroDevice.h"

// The position is the sheet number inside string ids, so the order is fixed by the ids in use.
// Sheet 0 also stands for the whole language in isPackLoaded.
const char* const StringManager::SHEETS[NUM_SHEETS + 1] = {"menu", "role", "misc", nullptr};

namespace
{
bool readU16(IStreamBase* stream, uint16_t& value)
{
    unsigned char b[2];
    if (stream->read(b, 2) != 2)
        return false;
    // Low byte first: the bytes 0x34 0x12 give 0x1234, whatever the byte order of the machine.
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

void freeTexts(char** texts)
{
    if (!texts)
        return;
    // Stops at the first null pointer, which works for a partly filled array as well, because
    // loadPackSheet creates it zeroed and one entry longer than the count.
    for (char** t = texts; *t; ++t)
        delete[] * t;
    delete[] texts;
}
} // namespace

StringManager::StringManager(FileSystemBase* files) : m_files(files)
{
    // m_ownFiles stays null when the caller supplies a file system, so the destructor deletes just
    // the one created here.
    if (!m_files)
        m_files = m_ownFiles = new FileSystemSDL();
}

StringManager::~StringManager()
{
    for (int32_t l = 0; l < NUM_LANGUAGES; ++l)
        unloadPack(l);
    delete m_ownFiles;
}

bool StringManager::validSheet(int32_t language, int32_t sheet)
{
    return language >= 0 && language < NUM_LANGUAGES && sheet >= 0 && sheet < NUM_SHEETS;
}

int32_t StringManager::loadPack(int32_t language)
{
    if (validSheet(language, 0) && !isPackSheetLoaded(language, 0))
        loadPackSheet(language, 0);
    // The result is 0 even when the sheet could not be read; isPackLoaded or switchPack shows
    // whether the language is usable.
    return 0;
}

bool StringManager::switchPack(int32_t language)
{
    // A refused switch leaves the former language current.
    if (!isPackLoaded(language))
        return false;
    m_language = language;
    return true;
}

bool StringManager::loadPackSheet(int32_t language, int32_t sheet)
{
    if (!validSheet(language, sheet))
        return false;
    char name[64];
    std::snprintf(name, sizeof(name), "./%s.%s", SHEETS[sheet], LANGUAGES[language]);
    IFileStream* stream = m_files->openResource(name);
    if (!stream)
        return false;

    uint16_t count = 0;
    bool ok = readU16(stream, count);
    // The extra null entry ends the list for freeTexts. It also gives an empty sheet a non-null
    // array, which is what marks a sheet as loaded.
    char** texts = new char*[static_cast<std::size_t>(count) + 1]();
    for (uint16_t i = 0; ok && i < count; ++i) {
        uint16_t length = 0;
        ok = readU16(stream, length);
        if (!ok)
            break;
        // Stored in the array before its bytes are read, so that a short read is still freed with
        // the rest. The extra byte holds the NUL added below.
        texts[i] = new char[static_cast<std::size_t>(length) + 1];
        ok = stream->read(reinterpret_cast<unsigned char*>(texts[i]), length) == length;
        texts[i][length] = '\0';
    }
    m_files->closeFile(stream);
    if (!ok) {
        // A sheet cut short is refused whole rather than served half-read.
        freeTexts(texts);
        const std::string line = std::string("string sheet ") + name + " is cut short";
        Logs::error(line.c_str());
        return false;
    }
    // The old sheet goes once the new one has been read whole, so a failed reload keeps it.
    // Pointers that getString returned from the old sheet end here.
    unloadPackSheet(language, sheet);
    m_sheets[language][sheet].texts = texts;
    m_sheets[language][sheet].count = count;
    return true;
}

const char* StringManager::getString(int32_t id)
{
    // Bits 12 to 15 are the sheet and the low 12 bits the index: id 4101 is sheet 1, index 5.
    const int32_t sheet = (id >> 12) & 15;
    const int32_t index = id & 4095;
    // Also catches the state before any switchPack, when the language is -1, and sheet numbers 3
    // to 15.
    if (!validSheet(m_language, sheet))
        return "";
    if (!isPackSheetLoaded(m_language, sheet) && !loadPackSheet(m_language, sheet))
        return "";
    const Sheet& s = m_sheets[m_language][sheet];
    return index < s.count ? s.texts[index] : "";
}

bool StringManager::isPackLoaded(int32_t language) const
{
    return isPackSheetLoaded(language, 0);
}

bool StringManager::isPackSheetLoaded(int32_t language, int32_t sheet) const
{
    return validSheet(language, sheet) && m_sheets[language][sheet].texts != nullptr;
}

int32_t StringManager::getNumberOfLoadedPack() const
{
    int32_t n = 0;
    for (int32_t l = 0; l < NUM_LANGUAGES; ++l)
        n += isPackLoaded(l) ? 1 : 0;
    return n;
}

void StringManager::unloadPackSheet(int32_t language, int32_t sheet)
{
    if (!validSheet(language, sheet))
        return;
    freeTexts(m_sheets[language][sheet].texts);
    m_sheets[language][sheet] = Sheet();
}

void StringManager::unloadPack(int32_t language)
{
    for (int32_t s = 0; s < NUM_SHEETS; ++s)
        unloadPackSheet(language, s);
}

const char* StringManager::ToUpperFirstCharacter(const char* text)
{
    static char buffer[UPPER_BUFFER_SIZE];
    std::strncpy(buffer, text, UPPER_BUFFER_SIZE - 1);
    // strncpy writes no NUL when the text fills the space it is given.
    buffer[UPPER_BUFFER_SIZE - 1] = '\0';
    char* p = buffer;
    bool upper = true;
    while (*p) {
        if (upper)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        ++p;
        upper = false;
        // The character after a space is the next one treated.
        if (*p == ' ') {
            // Steps onto the first letter of the next word, so "tight end" becomes "Tight End".
            // After a trailing space this is the NUL, and the loop ends.
            ++p;
            upper = true;
        }
    }
    return buffer;
}

void StringManager::processString(const char* source, char* destination, std::size_t capacity)
{
    if (capacity == 0)
        return;
    std::size_t n = 0;
    // One place is held back for the NUL.
    for (const char* p = source; *p && n + 1 < capacity; ++p) {
        if (*p == '\\') {
            // Moves to the character after the backslash, which the loop's own step then passes. A
            // backslash at the very end must stop here, or that step would run beyond the NUL.
            if (!*++p)
                break;
            continue;
        }
        destination[n++] = *p;
    }
    destination[n] = '\0';
}

const wchar_t* StringManager::ToWide(const char* text)
{
    static wchar_t wide[WIDE_BUFFER_SIZE];
    // Four bytes per wide character, the most UTF-8 needs for one.
    static char plain[WIDE_BUFFER_SIZE * 4];
    processString(text, plain, sizeof(plain));
    const std::size_t n = std::mbstowcs(wide, plain, WIDE_BUFFER_SIZE - 1);
    if (n == static_cast<std::size_t>(-1)) {
        Logs::warning("text is not valid in the current locale");
        wide[0] = L'\0';
        return nullptr;
    }
    // mbstowcs adds no terminator when it reaches its limit; n is at most WIDE_BUFFER_SIZE - 1, so
    // this stays in the buffer.
    wide[n] = L'\0';
    return wide;
}

namespace
{

vdr::gui::IGUIFont* guiFont()
{
    Application* app = Application::GetInstance();
    vdr::gui::IGUIEnvironment* env = app && app->m_device ? app->m_device->getGUIEnvironment() : nullptr;
    vdr::gui::IGUISkin* skin = env ? env->getSkin() : nullptr;
    return skin ? skin->getFont(vdr::gui::EGDF_DEFAULT) : nullptr;
}

} // namespace

void StringManager::printString(const char* text, const vdr::core::rect<vdr::s32>& rect, vdr::video::SColor color,
                                bool hcenter, bool vcenter, bool wrap)
{
    vdr::gui::IGUIFont* font = guiFont();
    const wchar_t* wide = text ? ToWide(text) : nullptr;
    if (!font || !wide)
        return;
    const vdr::s32 width = rect.getWidth();
    if (!wrap || font->getDimension(wide).Width <= width) {
        font->draw(wide, rect, color, hcenter, vcenter, nullptr);
        return;
    }

    // Each line takes whole words while they fit; a word wider than the
    // rectangle stands on a line of its own. The space at a break is dropped.
    static wchar_t line[WIDE_BUFFER_SIZE];
    vdr::core::rect<vdr::s32> box = rect;
    const wchar_t* start = wide;
    while (*start) {
        // The end of the longest run of whole words accepted so far; null until the line has its
        // first word.
        const wchar_t* end = nullptr;
        for (const wchar_t* p = start;;) {
            while (*p && *p != L' ')
                ++p;
            const std::size_t n = static_cast<std::size_t>(p - start);
            std::wmemcpy(line, start, n);
            line[n] = L'\0';
            // The first word is taken without measuring, so each line makes progress even when
            // that word is too wide. When a later word does not fit, end still marks the word
            // before it: if "GO FOR" fits and "GO FOR IT" does not, "GO FOR" is drawn and "IT"
            // starts the next line.
            if (end && font->getDimension(line).Width > width)
                break;
            end = p;
            if (!*p)
                break;
            ++p;
        }
        const std::size_t n = static_cast<std::size_t>(end - start);
        std::wmemcpy(line, start, n);
        line[n] = L'\0';
        font->draw(line, box, color, hcenter, vcenter, nullptr);
        // The whole rectangle moves down with its size kept, so centring applies to each line
        // within its own box.
        box += vdr::core::position2d<vdr::s32>(0, LINE_HEIGHT);
        start = *end ? end + 1 : end;
    }
}

void StringManager::printString(int32_t id, const vdr::core::rect<vdr::s32>& rect, vdr::video::SColor color,
                                bool hcenter, bool vcenter, bool wrap)
{
    printString(getString(id), rect, color, hcenter, vcenter, wrap);
}

const wchar_t* findLast(const wchar_t* text, wchar_t c)
{
    const wchar_t* last = nullptr;
    // A null text is treated as empty and gives null.
    for (const wchar_t* p = text; p && *p; ++p)
        if (*p == c)
            last = p;
    return last;
}

bool formatMatches(const char* fmt, const char* expected)
{
    if (!fmt || !expected)
        return false;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        // The test for NUL comes first because strchr also finds the terminator of its list.
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // %i counts as 'd', so expected is written with 'd'. A '*' width or a length letter such
        // as the l in %ld is not skipped and is compared as the conversion itself, which fails
        // against "d".
        const char conversion = *p == 'i' ? 'd' : *p;
        if (!*expected || conversion != *expected)
            return false;
        ++expected;
        if (!*p)
            return false;
    }
    // Conversions still expected mean a mismatch: "%d" fails against "dss", while "%-5s: %3d%%"
    // passes against "sd".
    return *expected == '\0';
}
