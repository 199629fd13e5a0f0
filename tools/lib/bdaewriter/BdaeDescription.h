#ifndef QBX_BDAE_DESCRIPTION_H_INCLUDED
#define QBX_BDAE_DESCRIPTION_H_INCLUDED

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bdae
{

//! One value of a scene description: the readable text that "bdae write"
//! takes and "bdae dump" prints.
//!
//!   record := '{' (name value)* '}'
//!   value  := number | "text" | null | '[' value* ']' | record
//!
//! Names are letters, digits and '_'; texts take the escapes \" \\ \n \t
//! and \xHH; '#' starts a comment that runs to the end of the line.
struct Value
{
    enum Kind
    {
        Number,
        Text,
        Null,
        List,
        Record
    };

    Kind kind = Null;
    //! The number as written, or the text.
    std::string text;
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> fields;
    int line = 0;

    //! The field of a record, or null.
    const Value* field(const std::string& name) const;
};

//! Parses a whole description (one record). False with a message naming the
//! line on a syntax error.
bool parseDescription(const std::string& source, Value& root, std::string& error);

//! A text as the description writes it, quoted and escaped.
std::string quoteText(const std::string& text);

} // namespace bdae

#endif
