#ifndef QBX_STRUCTS_H_INCLUDED
#define QBX_STRUCTS_H_INCLUDED

#include <cstdint>

class IStreamBase;
class TableReader;

//! The design-data records of the table files. Each record reads its fields in
//! file order, little-endian and without padding; lists and strings are owned
//! arrays with their count or length beside them. MIN_SIZE is the fewest bytes
//! a record takes in a file (every list and string empty).
namespace Structs
{

class Record
{
public:
    virtual ~Record() {}
    //! Releases the record's lists and strings and empties them.
    virtual void finalize() {}
    //! Reads the record from the stream's current position.
    virtual void read(IStreamBase* stream);
    //! Reads the record's fields in file order.
    virtual void readFields(TableReader& in) = 0;
};

//! A record that owns lists or strings: not copyable.
class OwningRecord : public Record
{
public:
    OwningRecord() {}
    OwningRecord(const OwningRecord&) = delete;
    OwningRecord& operator=(const OwningRecord&) = delete;
};

// ---------------------------------------------------------------------------
// Playbook

class Command : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 6;
    ~Command() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    uint32_t argCount = 0;
    //! The raw 32-bit words, held bit for bit; every user reads them as floats.
    float* args = nullptr;
    int16_t type = 0;
};

class PlayCall : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 6;
    ~PlayCall() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    //! In the reverse of the order in which they are carried out.
    uint32_t commandCount = 0;
    Command* commands = nullptr;
    int8_t routeHighlight = 0;
    int8_t playKind = 0;
};

class PlayerPost : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 12;
    ~PlayerPost() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    uint32_t playCallCount = 0;
    PlayCall* playCalls = nullptr;
    int16_t rank = 0;
    int16_t role = 0;
    int16_t gridX = 0;
    int16_t gridZ = 0;
};

class Formation : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 8;
    ~Formation() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    int16_t kind = 0;
    uint32_t postCount = 0;
    PlayerPost* posts = nullptr;
    int16_t side = 0;
};

//! One entry of a play-call menu table.
class FormationInfo : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 10;
    void readFields(TableReader& in) override;

    int16_t formation = 0;
    int16_t menuFormation = 0;
    int16_t play = 0;
    int16_t playPicture = 0;
    int16_t menuVariant = 0;
};

//! A list of 32-bit signed values: the weeks of the schedule and the
//! formations the computer may call.
class List : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 4;
    ~List() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    uint32_t count = 0;
    int32_t* values = nullptr;
};

//! A list of formation indices into the playbook.
using ListFormation = List;

// ---------------------------------------------------------------------------
// Gameplay and menu

class AnimationStance : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 2;
    void readFields(TableReader& in) override;

    int16_t animation = 0;
};

class Vertex : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 12;
    void readFields(TableReader& in) override;

    float x = 0;
    float y = 0;
    float z = 0;
};

class Texel : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 8;
    void readFields(TableReader& in) override;

    float u = 0;
    float v = 0;
};

class CameraMode : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 36;
    void readFields(TableReader& in) override;

    float acceleration = 0;
    float fov = 0;
    Vertex eye;
    float speed = 0;
    Vertex lookAt;
};

//! The colour 0xAARRGGBB, stored alpha, blue, green, red.
class Color : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 4;
    void readFields(TableReader& in) override;

    uint8_t alpha = 0;
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
};

class NumberTexels : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 32;
    void readFields(TableReader& in) override;

    Texel corner1;
    Texel corner2;
    Texel corner3;
    Texel corner4;
};

//! A touch rectangle between the two x and the two y values, in either order.
class Boutton : public Record
{
public:
    static constexpr uint32_t MIN_SIZE = 8;
    void readFields(TableReader& in) override;

    int16_t xA = 0;
    int16_t xB = 0;
    int16_t yA = 0;
    int16_t yB = 0;
};

// ---------------------------------------------------------------------------
// Schedule and rosters

class Match : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 18;
    ~Match() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    int8_t spare1 = 0;
    uint8_t dateSecond = 0;
    uint8_t dateFirst = 0;
    uint32_t labelLength = 0;
    char* label = nullptr;
    int32_t homeTeam = 0;
    int32_t awayTeam = 0;
    uint8_t extraB = 0;
    int8_t spare2 = 0;
    uint8_t extraA = 0;
};

//! The roster record of one player; ratings run from 0 to 100.
class Player : public OwningRecord
{
public:
    static constexpr uint32_t MIN_SIZE = 45;
    ~Player() override;
    void finalize() override;
    void readFields(TableReader& in) override;

    int8_t shedRatingB = 0;
    int8_t coverageA = 0;
    int8_t coverageB = 0;
    int8_t passBlock = 0;
    int8_t runBlock = 0;
    int8_t shedRatingC = 0;
    int8_t passing = 0;
    int8_t shedRatingA = 0;
    int8_t catching = 0;
    int8_t paceA = 0;
    int8_t evasionB = 0;
    int8_t qbRatingB = 0;
    int8_t qbRatingA = 0;
    int8_t qbRatingC = 0;
    int8_t defenceRating = 0;
    int8_t ballSecurity = 0;
    int8_t cardRatingA = 0;
    uint32_t firstNameLength = 0;
    char* firstName = nullptr;
    int8_t number = 0;
    int8_t wrRatingB = 0;
    int8_t kickAccuracy = 0;
    int8_t kickPower = 0;
    uint32_t lastNameLength = 0;
    char* lastName = nullptr;
    int8_t coverRatingA = 0;
    int8_t overall = 0;
    int8_t lineRatingB = 0;
    int8_t rosterOrder = 0;
    int8_t returnerOrder = 0;
    int8_t role = 0;
    int8_t wrRatingC = 0;
    int8_t lineRatingA = 0;
    int8_t skin = 0;
    int8_t speed = 0;
    int8_t paceB = 0;
    int8_t lineRatingC = 0;
    int8_t tackling = 0;
    int8_t spare3 = 0;
    int8_t evasionA = 0;
    int8_t coverRatingB = 0;
};

} // namespace Structs

#endif
