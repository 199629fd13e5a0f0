#ifndef QBX_STRING_MANAGER_H_INCLUDED
#define QBX_STRING_MANAGER_H_INCLUDED

#include <cctype>
#include <cstddef>
#include <cstdint>

#include "SColor.h"
#include "rect.h"

class FileSystemBase;

//! The localised texts: three sheets per language, each one small file
//! "./<sheet>.<language>" read on first use. A string id is
//! sheet * 4096 + index. Texts are stored as UTF-8 bytes (see tools/qbxdata).
class StringManager
{
public:
    static constexpr int32_t NUM_LANGUAGES = 2;
    static constexpr int32_t NUM_SHEETS = 3;
    //! "english", "french", then null.
    static constexpr const char* LANGUAGES[NUM_LANGUAGES + 1] = {"english", "french", nullptr};
    //! "menu", "role", "misc", then null.
    static const char* const SHEETS[NUM_SHEETS + 1];
    //! Size of the buffer of ToUpperFirstCharacter (texts are cut to one less).
    static constexpr std::size_t UPPER_BUFFER_SIZE = 1025;
    //! Size in wide characters of the buffer of ToWide (texts are cut to one less).
    static constexpr std::size_t WIDE_BUFFER_SIZE = 2048;

    //! No language current, every sheet unloaded. The sheets are opened
    //! through the given file system, or one of its own when null.
    explicit StringManager(FileSystemBase* files = nullptr);
    virtual ~StringManager();

    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    //! Loads sheet 0 of the language unless it is loaded; returns 0.
    int32_t loadPack(int32_t language);
    //! Makes the language current when its sheet 0 is loaded.
    bool switchPack(int32_t language);
    //! Reads one sheet; false when the file cannot be opened or is cut short
    //! (the sheet then stays unloaded).
    bool loadPackSheet(int32_t language, int32_t sheet);
    //! The text of the id in the current language, reading its sheet first
    //! when needed; "" when there is no such text.
    const char* getString(int32_t id);

    bool isPackLoaded(int32_t language) const;
    bool isPackSheetLoaded(int32_t language, int32_t sheet) const;
    int32_t getNumberOfLoadedPack() const;
    void unloadPackSheet(int32_t language, int32_t sheet);
    void unloadPack(int32_t language);
    int32_t getCurrentLanguage() const { return m_language; }

    //! Lower-cases in place; returns the text. Inline, as the data set's
    //! file list forms its names with it without the rest of the manager.
    static char* StrToLower(char* text)
    {
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        return text;
    }
    //! The text in a buffer shared by every call, with the first character of
    //! each word upper-cased.
    static const char* ToUpperFirstCharacter(const char* text);
    //! Copies source into destination (of the given capacity, at least 1)
    //! without backslashes and the character after each; NUL-terminated.
    static void processString(const char* source, char* destination, std::size_t capacity);
    //! The text without its backslash pairs, converted with mbstowcs into a
    //! buffer shared by every call; null when the text is not valid in the
    //! current locale.
    static const wchar_t* ToWide(const char* text);

    //! Draws a text with the default font of the engine GUI's skin, without
    //! clipping. With wrap, a text wider than the rectangle is broken at
    //! spaces into lines of whole words, each line 25 pixels below the one
    //! before. Nothing is drawn without a device, GUI, skin or font.
    static void printString(const char* text, const vdr::core::rect<vdr::s32>& rect, vdr::video::SColor color,
                            bool hcenter, bool vcenter, bool wrap);
    //! The same for the text of a string id (as getString).
    void printString(int32_t id, const vdr::core::rect<vdr::s32>& rect, vdr::video::SColor color, bool hcenter,
                     bool vcenter, bool wrap);
    //! Distance between the tops of two wrapped lines.
    static constexpr vdr::s32 LINE_HEIGHT = 25;

private:
    struct Sheet
    {
        char** texts = nullptr;
        uint16_t count = 0;
    };

    static bool validSheet(int32_t language, int32_t sheet);

    FileSystemBase* m_files;
    FileSystemBase* m_ownFiles = nullptr;
    int32_t m_language = -1;
    Sheet m_sheets[NUM_LANGUAGES][NUM_SHEETS];
};

//! The last occurrence of c in text, or null.
const wchar_t* findLast(const wchar_t* text, wchar_t c);

//! True when fmt holds exactly the conversions of expected ("d", "dss"), in
//! that order, with flags, width and precision allowed and "%%" as text: a
//! localised text is used as a format only then.
bool formatMatches(const char* fmt, const char* expected);

#endif
