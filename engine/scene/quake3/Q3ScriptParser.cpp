#include "IQ3Shader.h"

namespace vdr
{
namespace scene
{
namespace quake3
{

namespace
{

bool isSpace(c8 c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

SVarGroupList* newList()
{
    SVarGroupList* list = new (EMH_DEFAULT) SVarGroupList();
    list->groups.push_back(SVarGroup());
    return list;
}

} // namespace

void SScriptParser::nextToken()
{
    token = "";
    tokenType = EST_NONE;

    while (readPos < textSize && isSpace(text[readPos]))
        ++readPos;
    if (readPos >= textSize) {
        tokenType = EST_END_OF_TEXT;
        return;
    }
    const c8 c = text[readPos++];

    switch (c) {
    case 0:
        tokenType = EST_END_OF_TEXT;
        return;
    case '\n':
        tokenType = EST_LINE_END;
        return;
    case '{':
        tokenType = EST_OPEN_BRACE;
        return;
    case '}':
        tokenType = EST_CLOSE_BRACE;
        return;
    case '"': {
        const u32 start = readPos;
        while (readPos < textSize) {
            if (text[readPos++] == '"') {
                token = core::stringc(text + start, readPos - 1 - start);
                tokenType = EST_QUOTED;
                return;
            }
        }
        tokenType = EST_END_OF_TEXT;
        return;
    }
    case '/': {
        if (readPos >= textSize) {
            tokenType = EST_END_OF_TEXT;
            return;
        }
        const c8 c2 = text[readPos++];
        if (isSpace(c2)) {
            tokenType = EST_DIVIDE;
            return;
        }
        // A slash at the end of a line is dropped; the line still ends.
        if (c2 == '\n') {
            tokenType = EST_LINE_END;
            return;
        }
        if (c2 == '/') {
            while (readPos < textSize) {
                if (text[readPos++] == '\n') {
                    tokenType = EST_COMMENT;
                    return;
                }
            }
            tokenType = EST_END_OF_TEXT;
            return;
        }
        break;
    }
    default:
        break;
    }

    // A word ends at a space, a tab, a carriage return, or before a line
    // feed, which is left to end the line; cut off by the end it is dropped.
    // Its first byte is the one just read (the slash, when one led it, lies
    // before it).
    const u32 start = readPos - 1;
    while (true) {
        if (readPos >= textSize) {
            tokenType = EST_END_OF_TEXT;
            return;
        }
        const c8 w = text[readPos];
        if (w == '\n') {
            token = core::stringc(text + start, readPos - start);
            tokenType = EST_WORD;
            return;
        }
        if (isSpace(w)) {
            token = core::stringc(text + start, readPos - start);
            ++readPos;
            tokenType = EST_WORD;
            return;
        }
        ++readPos;
    }
}

void SScriptParser::parse(const c8* data, u32 size, const std::function<void(SVarGroupList*&)>& callback)
{
    text = data;
    textSize = data ? size : 0;
    readPos = 0;

    SVariable current;
    SVarGroupList* list = newList();
    // The enclosing groups of the open blocks, so that any depth of nesting
    // returns to its parent.
    core::array<u32> enclosing;
    u32 active = 0;

    while (true) {
        nextToken();
        if (tokenType == EST_END_OF_TEXT)
            break;
        switch (tokenType) {
        case EST_OPEN_BRACE:
            list->groups.push_back(SVarGroup());
            enclosing.push_back(active);
            active = list->groups.size() - 1;
            current.clear();
            break;
        case EST_CLOSE_BRACE:
            if (active == 1) {
                callback(list);
                list->drop();
                list = newList();
                enclosing.clear();
                active = 0;
            } else if (!enclosing.empty()) {
                active = enclosing.getLast();
                enclosing.erase(enclosing.size() - 1);
            }
            current.clear();
            break;
        case EST_QUOTED:
        case EST_WORD:
            token.make_lower();
            if (current.name.size() == 0) {
                current.name = token;
                current.content = "";
            } else if (current.content.size() == 0) {
                current.content = token;
            } else {
                // Long lines grow geometrically, not by one token at a time.
                const u32 needed = current.content.size() + 1 + token.size();
                if (needed >= current.content.capacity())
                    current.content.reserve(needed > 2 * current.content.size() ? needed : 2 * current.content.size());
                current.content.append(' ');
                current.content.append(token);
            }
            break;
        case EST_LINE_END:
            if (current.isValid())
                list->groups[active].variables.push_back(current);
            current.clear();
            break;
        default:
            break;
        }
    }
    list->drop();
}

} // namespace quake3
} // namespace scene
} // namespace vdr
