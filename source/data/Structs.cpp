/*
 * Fills game data records from a binary stream and frees the arrays they own. Record::read wraps
 * the stream in a TableReader, and readFields takes the fields in file order, handing the same
 * reader down to nested records and lists. That order is the file format: moving, adding or
 * dropping a read shifts what follows it. Lists and texts are held as a count and an array, which
 * finalize releases and the destructors release through finalize.
 */
#include "Structs.h"

#include <initializer_list>

#include "TableReader.h"

namespace Structs
{
namespace
{
// A list of records: the count, then each record in order. The records are
// made empty first; the old list goes once the new count has been read.
template <class T>
void readList(TableReader& in, uint32_t& count, T*& items)
{
    uint32_t n = 0;
    // A refused count returns before anything is replaced, so the record keeps its former list.
    if (!in.readCount(n, T::MIN_SIZE))
        return;
    T* fresh = n ? new T[n] : nullptr;
    // Reading stops at the first failure, but the array still has n records, the rest as
    // constructed, so count and array size agree.
    for (uint32_t i = 0; i < n && in.ok(); ++i)
        fresh[i].readFields(in);
    // Deleting the array runs the destructors of its records, which free their own nested lists in
    // turn.
    delete[] items;
    items = fresh;
    count = n;
}

// A list of 4-byte values.
template <class V>
void readValues(TableReader& in, uint32_t& count, V*& values)
{
    static_assert(sizeof(V) == 4, "list values are 32-bit words");
    uint32_t n = 0;
    if (!in.readCount(n, 4))
        return;
    // The parentheses start the values at 0.
    V* fresh = n ? new V[n]() : nullptr;
    for (uint32_t i = 0; i < n; ++i)
        in.read(fresh[i]);
    delete[] values;
    values = fresh;
    count = n;
}

template <class T>
void release(uint32_t& count, T*& items)
{
    // Clearing the pointer and count makes a second release harmless, as when finalize is called
    // by hand and again by the destructor.
    delete[] items;
    items = nullptr;
    count = 0;
}
} // namespace

void Record::read(IStreamBase* stream)
{
    TableReader in(stream);
    readFields(in);
}

// ---------------------------------------------------------------------------

Command::~Command()
{
    // A destructor reaches its own class's finalize in any case, since derived parts are already
    // gone; the qualified name makes that plain.
    Command::finalize();
}

void Command::finalize()
{
    release(argCount, args);
}

void Command::readFields(TableReader& in)
{
    // The argument list comes before the type that it belongs to.
    readValues(in, argCount, args);
    in.read(type);
}

PlayCall::~PlayCall()
{
    PlayCall::finalize();
}

void PlayCall::finalize()
{
    release(commandCount, commands);
}

void PlayCall::readFields(TableReader& in)
{
    // Goes down a level: each command reads its own argument list before the next command starts.
    readList(in, commandCount, commands);
    in.read(routeHighlight);
    in.read(playKind);
}

PlayerPost::~PlayerPost()
{
    PlayerPost::finalize();
}

void PlayerPost::finalize()
{
    release(playCallCount, playCalls);
}

void PlayerPost::readFields(TableReader& in)
{
    readList(in, playCallCount, playCalls);
    in.read(rank);
    in.read(role);
    in.read(gridX);
    in.read(gridZ);
}

Formation::~Formation()
{
    Formation::finalize();
}

void Formation::finalize()
{
    release(postCount, posts);
}

void Formation::readFields(TableReader& in)
{
    // The list of posts lies between two plain fields, so side can be found only after reading
    // every post.
    in.read(kind);
    readList(in, postCount, posts);
    in.read(side);
}

void FormationInfo::readFields(TableReader& in)
{
    in.read(formation);
    in.read(menuFormation);
    in.read(play);
    in.read(playPicture);
    in.read(menuVariant);
}

List::~List()
{
    List::finalize();
}

void List::finalize()
{
    release(count, values);
}

void List::readFields(TableReader& in)
{
    readValues(in, count, values);
}

// ---------------------------------------------------------------------------

void AnimationStance::readFields(TableReader& in)
{
    in.read(animation);
}

void Vertex::readFields(TableReader& in)
{
    in.read(x);
    in.read(y);
    in.read(z);
}

void Texel::readFields(TableReader& in)
{
    in.read(u);
    in.read(v);
}

void CameraMode::readFields(TableReader& in)
{
    in.read(acceleration);
    in.read(fov);
    // Vertices are stored in place, without a count: x, y and z of the eye, then speed, then the
    // point looked at.
    eye.readFields(in);
    in.read(speed);
    lookAt.readFields(in);
}

void Color::readFields(TableReader& in)
{
    // Stored as alpha, blue, green, red, not in the usual red-first order.
    in.read(alpha);
    in.read(blue);
    in.read(green);
    in.read(red);
}

void NumberTexels::readFields(TableReader& in)
{
    corner1.readFields(in);
    corner2.readFields(in);
    corner3.readFields(in);
    corner4.readFields(in);
}

void Boutton::readFields(TableReader& in)
{
    // Both x values precede both y values; they are not stored as two points.
    in.read(xA);
    in.read(xB);
    in.read(yA);
    in.read(yB);
}

// ---------------------------------------------------------------------------

Match::~Match()
{
    Match::finalize();
}

void Match::finalize()
{
    release(labelLength, label);
}

void Match::readFields(TableReader& in)
{
    // The spare fields are read as well, because that moves the reader on to the next field.
    in.read(spare1);
    in.read(dateSecond);
    in.read(dateFirst);
    in.readText(labelLength, label);
    in.read(homeTeam);
    in.read(awayTeam);
    in.read(extraB);
    in.read(spare2);
    in.read(extraA);
}

Player::~Player()
{
    Player::finalize();
}

void Player::finalize()
{
    // Both names are separate arrays owned by the player.
    release(firstNameLength, firstName);
    release(lastNameLength, lastName);
}

void Player::readFields(TableReader& in)
{
    // The pointers are visited in the order written, which is the order in the file, so this list
    // must not be sorted or regrouped. The ratings come in three runs of 17, 4 and 16 fields, with
    // the two names between them.
    for (int8_t* field :
         {&shedRatingB, &coverageA, &coverageB, &passBlock, &runBlock, &shedRatingC, &passing, &shedRatingA, &catching,
          &paceA, &evasionB, &qbRatingB, &qbRatingA, &qbRatingC, &defenceRating, &ballSecurity, &cardRatingA})
        in.read(*field);
    in.readText(firstNameLength, firstName);
    for (int8_t* field : {&number, &wrRatingB, &kickAccuracy, &kickPower})
        in.read(*field);
    in.readText(lastNameLength, lastName);
    for (int8_t* field :
         {&coverRatingA, &overall, &lineRatingB, &rosterOrder, &returnerOrder, &role, &wrRatingC, &lineRatingA, &skin,
          &speed, &paceB, &lineRatingC, &tackling, &spare3, &evasionA, &coverRatingB})
        in.read(*field);
}

} // namespace Structs
