/*
 * Checks the engine's vector, matrix, quaternion, box, plane, triangle, line and rectangle types
 * against hand-worked values, naive recomputation and one another. The helpers at the top compare
 * within a tolerance and build matrices, and the tests below feed them tables of cases or matrices
 * drawn from constant seeds. Two themes recur: the matrix's identity flag, which must follow the
 * elements because products use it as a shortcut, and output arguments, which are filled with
 * marker values first so that a failed call can be seen to leave them alone. The tests share no
 * mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include "aabbox3d.h"
#include "line2d.h"
#include "line3d.h"
#include "matrix4.h"
#include "plane3d.h"
#include "quaternion.h"
#include "rect.h"
#include "triangle3d.h"
#include "vector2d.h"
#include "vector3d.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace vdr::core;

namespace
{

::testing::AssertionResult vecNear(const vector3df& actual, const vector3df& expected, float tol = 1e-5f)
{
    // The bound is inclusive, so a tolerance of 0 asks for equal components. A NaN fails the
    // comparison and so reports a failure.
    if (std::fabs(actual.X - expected.X) <= tol && std::fabs(actual.Y - expected.Y) <= tol &&
        std::fabs(actual.Z - expected.Z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ", " << actual.Z << ") != ("
                                         << expected.X << ", " << expected.Y << ", " << expected.Z << ")";
}

::testing::AssertionResult matNear(const matrix4& actual, const matrix4& expected, float tol = 1e-5f)
{
    // Written as a negated <= so that a NaN element counts as a mismatch; a plain > would let it
    // through. Reading through the const reference leaves the identity flags as they were.
    for (unsigned i = 0; i < 16; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tol))
            return ::testing::AssertionFailure() << "element " << i << ": " << actual[i] << " != " << expected[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult quatNear(const quaternion& a, const quaternion& b, float tol = 1e-5f)
{
    // Compares component by component, so q and -q are reported as different although they
    // describe the same rotation. Tests where the sign may flip compare matrices instead.
    if (std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol && std::fabs(a.Z - b.Z) <= tol &&
        std::fabs(a.W - b.W) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.X << ", " << a.Y << ", " << a.Z << ", " << a.W << ") != (" << b.X
                                         << ", " << b.Y << ", " << b.Z << ", " << b.W << ")";
}

matrix4 fromElements(const float (&e)[16])
{
    // The starting elements are unspecified here, which is fine because setM fills all sixteen.
    // setM also leaves the identity flag clear, so identity values passed in come back as an
    // unflagged matrix.
    matrix4 m(matrix4::EM4CONST_NOTHING);
    m.setM(e);
    return m;
}

matrix4 randomMatrix(std::mt19937& rng)
{
    // Callers seed the generator with a constant, so a failure can be repeated. With elements up
    // to 4 in size, an element of a product stays within 4 * 4 * 4 = 64, which keeps absolute
    // tolerances meaningful.
    std::uniform_real_distribution<float> dist(-4.0f, 4.0f);
    float e[16];
    for (float& v : e)
        v = dist(rng);
    return fromElements(e);
}

// Row r, column c taken straight from the storage rule index = c * 4 + r.
double at(const matrix4& m, int r, int c)
{
    // Translation in x, for example, is row 0, column 3, so it is read from index 12. The result
    // is widened to double so that sums made from it are more exact than the float product under
    // test.
    return m.pointer()[c * 4 + r];
}

matrix4 translation(float x, float y, float z)
{
    // Relies on the default constructor giving identity, since setTranslation writes just the
    // translation elements. The result has a clear flag, even for a zero translation.
    matrix4 m;
    m.setTranslation(vector3df(x, y, z));
    return m;
}

matrix4 rotationDegrees(float x, float y, float z)
{
    // Starts from identity for the same reason: setting a rotation leaves the fourth row and the
    // translation untouched.
    matrix4 m;
    m.setRotationDegrees(vector3df(x, y, z));
    return m;
}

} // namespace

// ---------------------------------------------------------------- constants

TEST(MathConstants, HaveTheEngineValues)
{
    // Exact comparison is intended, as a changed last digit would shift results throughout the
    // maths code.
    EXPECT_EQ(PI, 3.1415927f);
    EXPECT_EQ(DEGTORAD, 0.017453292f);
    EXPECT_EQ(RADTODEG64, 57.29577951308232);
    EXPECT_EQ(ROUNDING_ERROR_f32, 0.000001f);
    EXPECT_EQ(ROUNDING_ERROR_f64, 0.00000001);
}

// ---------------------------------------------------------------- vectors

TEST(Vector3d, EqualityToleranceIsInclusiveOnEveryComponent)
{
    struct Case
    {
        vector3df a, b;
        bool equal;
    };
    // The tolerance is 0.000001. A difference of just that much from zero still compares equal,
    // while ten times as much on a single axis does not, whatever its sign.
    const Case cases[] = {
        {{0, 0, 0}, {0.000001f, 0, 0}, true},  {{0, 0, 0}, {-0.000001f, 0, 0}, true},
        {{0, 0, 0}, {0.00001f, 0, 0}, false},  {{0, 0, 0}, {0, 0.00001f, 0}, false},
        {{0, 0, 0}, {0, 0, -0.00001f}, false}, {{5, -3, 2}, {5, -3, 2}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.b.X << " " << c.b.Y << " " << c.b.Z;
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Vector3d, SetLengthScalesAndKeepsTheZeroVector)
{
    struct Case
    {
        vector3df v;
        float length;
        vector3df expected;
    };
    // The last row has length sqrt(3), so scaling to 3 gives 3 / 1.7320508 = 1.7320508 per
    // component. The first row has no direction to scale and must come back as zero instead of
    // dividing by its length.
    const Case cases[] = {
        {{0, 0, 0}, 5, {0, 0, 0}},
        {{3, 4, 0}, 5, {3, 4, 0}},
        {{0, 0, -2}, 1, {0, 0, -1}},
        {{1, 1, 1}, 3, {1.7320508f, 1.7320508f, 1.7320508f}},
    };
    for (const Case& c : cases) {
        vector3df v = c.v;
        EXPECT_EQ(&v.setLength(c.length), &v);
        EXPECT_TRUE(vecNear(v, c.expected));
    }
}

TEST(Vector3d, NormalizeLeavesZeroUnchangedAndGivesUnitLength)
{
    // A zero length must not be divided by, or the components would turn into NaN.
    vector3df zero(0, 0, 0);
    zero.normalize();
    EXPECT_EQ(zero.X, 0.0f);
    EXPECT_FALSE(std::isnan(zero.Y));

    vector3df v(0, 3, 4);
    v.normalize();
    EXPECT_TRUE(vecNear(v, vector3df(0, 0.6f, 0.8f)));
}

TEST(Vector3d, HorizontalAngleTurnsPlusZOntoTheVector)
{
    struct Case
    {
        vector3df v, angle;
    };
    // X is the pitch and Y the heading, both wrapped into 0 up to but not including 360, so
    // straight up is 270 and not -90. In the last case the heading is about -5.7e-9 degrees;
    // adding 360 gives exactly 360 in float, which has to be folded to 0 for the range checks
    // below to hold.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0}},    {{1, 0, 0}, {0, 90, 0}},      {{0, 1, 0}, {270, 0, 0}},
        {{0, 0, -1}, {0, 180, 0}}, {{-1, 0, 0}, {0, 270, 0}},    {{0, -1, 0}, {90, 0, 0}},
        {{1, 0, 1}, {0, 45, 0}},   {{-1e-10f, 0, 1}, {0, 0, 0}}, // just below 360 rounds back to 0
    };
    for (const Case& c : cases) {
        const vector3df a = c.v.getHorizontalAngle();
        EXPECT_TRUE(vecNear(a, c.angle, 1e-4f)) << c.v.X << " " << c.v.Y << " " << c.v.Z;
        EXPECT_GE(a.X, 0.0f);
        EXPECT_LT(a.X, 360.0f);
        EXPECT_GE(a.Y, 0.0f);
        EXPECT_LT(a.Y, 360.0f);
    }
}

TEST(Vector3d, HorizontalAngleAgreesWithTheRotationMatrix)
{
    // Rotating +Z by the angles points it along the vector.
    const vector3df dirs[] = {{1, 2, 3}, {-4, 1, 0.5f}, {0.3f, -2, -1}, {-1, -1, -1}};
    for (const vector3df& d : dirs) {
        matrix4 m;
        m.setRotationDegrees(d.getHorizontalAngle());
        vector3df z(0, 0, 1);
        m.rotateVect(z);
        // The turned +Z axis has unit length, so the direction is normalized before the two are
        // compared.
        vector3df expected = d;
        expected.normalize();
        EXPECT_TRUE(vecNear(z, expected, 1e-5f)) << d.X << " " << d.Y << " " << d.Z;
    }
}

TEST(Vector2d, AngleIsTheDirectionInDegrees)
{
    struct Case
    {
        vector2df v;
        double angle;
    };
    // Angles grow from +X towards -Y: (0, -1) is at 90 and (0, 1) at 270. That is anticlockwise on
    // a screen whose Y axis points down. The zero vector has no direction and yields 0.
    const Case cases[] = {
        {{1, 0}, 0},   {{1, -1}, 45},   {{0, -1}, 90},  {{-1, 0}, 180}, {{0, 1}, 270},
        {{1, 1}, 315}, {{-1, -1}, 135}, {{-1, 1}, 225}, {{-3, 0}, 180}, {{0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.v.getAngle(), c.angle, 1e-4) << c.v.X << " " << c.v.Y;

    EXPECT_NEAR(vector2di(2, -2).getAngle(), 45.0, 1e-4);
}

TEST(Vector2d, RotateByTurnsAroundTheCentre)
{
    vector2df p(2, 1);
    // The offset from the centre is (1, 0), which a quarter turn makes (0, 1), giving (1, 2).
    // Positive angles turn +X towards +Y here, the opposite sense to getAngle.
    p.rotateBy(90, vector2df(1, 1));
    EXPECT_NEAR(p.X, 1.0f, 1e-6f);
    EXPECT_NEAR(p.Y, 2.0f, 1e-6f);
}

// ---------------------------------------------------------------- matrix

TEST(Matrix4, KindConstructorMakesIdentityOnlyForIdentityKinds)
{
    for (int kind = 0; kind <= 5; ++kind) {
        const matrix4 m(static_cast<matrix4::eConstructor>(kind));
        // Kinds 0 and 1 promise nothing about the elements when there is no source matrix, so for
        // those the flag alone is checked.
        const bool identity = kind >= 2;
        EXPECT_EQ(m.hasIdentityFlag(), identity) << kind;
        if (identity) {
            EXPECT_TRUE(matNear(m, fromElements({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), 0)) << kind;
        }
    }
    EXPECT_TRUE(matrix4().hasIdentityFlag());
}

TEST(Matrix4, SharedIdentityIsFlaggedAtStartUp)
{
    EXPECT_TRUE(IdentityMatrix.hasIdentityFlag());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(IdentityMatrix(r, c), r == c ? 1.0f : 0.0f);
}

TEST(Matrix4, ProductMatchesANaiveProduct)
{
    std::mt19937 rng(1234);
    for (int n = 0; n < 50; ++n) {
        const matrix4 a = randomMatrix(rng);
        const matrix4 b = randomMatrix(rng);
        const matrix4 p = a * b;
        EXPECT_FALSE(p.hasIdentityFlag());
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                // Accumulated in double as the reference. The float product may differ from it by
                // rounding, hence the tolerance of 1e-4.
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += at(a, r, k) * at(b, k, c);
                EXPECT_NEAR(at(p, r, c), sum, 1e-4) << r << "," << c;
            }

        matrix4 inPlace = a;
        inPlace *= b;
        // Zero tolerance: the three ways to multiply must give the same floats, not just close
        // ones.
        EXPECT_TRUE(matNear(inPlace, p, 0));

        matrix4 byProduct;
        byProduct.setbyproduct(a, b);
        EXPECT_TRUE(matNear(byProduct, p, 0));
    }
}

TEST(Matrix4, ProductAppliesTheRightOperandFirst)
{
    // Points are treated as columns, so the factor nearest the point acts first. With the factors
    // swapped, the point would move to (11, 0, 0) and then turn to (0, 11, 0).
    const matrix4 t = translation(10, 0, 0);
    const matrix4 r = rotationDegrees(0, 0, 90);
    vector3df p(1, 0, 0);
    (t * r).transformVect(p); // rotate to (0, 1, 0), then move
    EXPECT_TRUE(vecNear(p, vector3df(10, 1, 0)));
}

TEST(Matrix4, SelfMultiplyInPlaceSquaresTheMatrix)
{
    std::mt19937 rng(7);
    matrix4 m = randomMatrix(rng);
    const matrix4 expected = m * m;
    // Both operands are the same object here. The old elements have to be kept until the last sum
    // is done, or later sums would read values already overwritten.
    m *= m;
    EXPECT_TRUE(matNear(m, expected, 0));
}

TEST(Matrix4, IdentityFlagShortcutsProducts)
{
    std::mt19937 rng(99);
    const matrix4 m = randomMatrix(rng);

    // A flagged operand yields the other operand, flag and all.
    const matrix4 left = IdentityMatrix * m;
    EXPECT_TRUE(matNear(left, m, 0));
    EXPECT_FALSE(left.hasIdentityFlag());
    EXPECT_TRUE((m * IdentityMatrix) == m);
    EXPECT_TRUE((IdentityMatrix * IdentityMatrix).hasIdentityFlag());

    // *= by a flagged identity leaves the matrix as it was.
    matrix4 a = m;
    a *= IdentityMatrix;
    EXPECT_TRUE(matNear(a, m, 0));
    EXPECT_FALSE(a.hasIdentityFlag());

    matrix4 b;
    b *= IdentityMatrix;
    EXPECT_TRUE(b.hasIdentityFlag());

    // The shortcut skips the arithmetic: an infinite element is not spread
    // into NaNs by the zeros of the identity.
    matrix4 inf = translation(1, 2, 3);
    // Infinity times zero is NaN, so a full multiplication would spoil the elements around this
    // one. The comparison uses memcmp because matNear would subtract infinity from infinity, get
    // NaN and report a mismatch.
    inf[12] = INFINITY;
    matrix4 infProduct = inf;
    infProduct *= IdentityMatrix;
    EXPECT_EQ(std::memcmp(infProduct.pointer(), inf.pointer(), sizeof(float) * 16), 0);
    const matrix4 infLeft = IdentityMatrix * inf;
    EXPECT_EQ(std::memcmp(infLeft.pointer(), inf.pointer(), sizeof(float) * 16), 0);

    // A flagged identity multiplied in place by M becomes M with M's flag.
    matrix4 c;
    c *= m;
    EXPECT_TRUE(matNear(c, m, 0));
    EXPECT_FALSE(c.hasIdentityFlag());

    // The flag is only a shortcut: identity values without it still multiply.
    matrix4 unflagged(IdentityMatrix, matrix4::EM4CONST_COPY);
    // The copy arrives flagged. Storing the value that is already there clears the flag through
    // the write access, leaving identity values that must go through the full multiplication.
    unflagged[0] = 1.0f;
    EXPECT_FALSE(unflagged.hasIdentityFlag());
    unflagged *= m;
    EXPECT_TRUE(matNear(unflagged, m, 0));
}

// Each writer gets a fresh, flagged matrix and must leave it unflagged, even where it stores
// identity values again. A flag left standing after a write would make later products skip real
// elements. Non-const element access has to clear it too, since the matrix cannot see what is
// stored through the reference or pointer. A new method that writes elements belongs in this
// table.
TEST(Matrix4, WritingElementsClearsTheFlagAndCopyingKeepsIt)
{
    const std::vector<std::pair<std::string, std::function<void(matrix4&)>>> writers = {
        {"operator[]", [](matrix4& m) { m[3] = 0; }},
        {"operator()", [](matrix4& m) { m(0, 3) = 0; }},
        {"pointer", [](matrix4& m) { m.pointer()[0] = 1; }},
        {"setM", [](matrix4& m) { m.setM(IdentityMatrix.pointer()); }},
        {"setTranslation", [](matrix4& m) { m.setTranslation(vector3df(0, 0, 0)); }},
        {"setScale", [](matrix4& m) { m.setScale(1.0f); }},
        {"setRotationRadians", [](matrix4& m) { m.setRotationRadians(vector3df(0, 0, 0)); }},
        {"setRotationDegrees", [](matrix4& m) { m.setRotationDegrees(vector3df(0, 0, 0)); }},
        {"operator+=", [](matrix4& m) { m += matrix4(matrix4::EM4CONST_NOTHING); }},
        {"operator*= scalar", [](matrix4& m) { m *= 1.0f; }},
        {"scalar assignment", [](matrix4& m) { m = 0.0f; }},
        {"perspective", [](matrix4& m) { m.buildProjectionMatrixPerspectiveFovLH(1, 1, 1, 10); }},
        {"look-at",
         [](matrix4& m) {
             m.buildCameraLookAtMatrixLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
         }},
    };
    for (const auto& w : writers) {
        matrix4 m;
        w.second(m);
        EXPECT_FALSE(m.hasIdentityFlag()) << w.first;
    }

    const matrix4 copy(IdentityMatrix);
    EXPECT_TRUE(copy.hasIdentityFlag());
    matrix4 assigned(matrix4::EM4CONST_NOTHING);
    assigned = IdentityMatrix;
    EXPECT_TRUE(assigned.hasIdentityFlag());
}

TEST(Matrix4, IsIdentityRecognisesUnflaggedIdentityValues)
{
    matrix4 m(matrix4::EM4CONST_NOTHING);
    m.setM(IdentityMatrix.pointer());
    m[14] = 0.0000005f; // within the tolerance
    EXPECT_TRUE(m.isIdentity());
    // A successful isIdentity also sets the flag, so the small residue in element 14 is ignored by
    // later shortcuts. hasIdentityFlag just reports the flag and does not look at the elements.
    EXPECT_TRUE(m.hasIdentityFlag());

    matrix4 t = translation(0, 0, 0.001f);
    EXPECT_FALSE(t.isIdentity());
    EXPECT_FALSE(t.hasIdentityFlag());
}

TEST(Matrix4, InverseOfFlaggedIdentityIsACopy)
{
    // Holds a translation beforehand, so the test can tell that the elements are copied along with
    // the flag.
    matrix4 out = translation(1, 2, 3);
    EXPECT_TRUE(IdentityMatrix.getInverse(out));
    EXPECT_TRUE(out.hasIdentityFlag());
    EXPECT_TRUE(matNear(out, IdentityMatrix, 0));
}

TEST(Matrix4, InverseOfANearlySingularMatrixFailsAndLeavesOutAlone)
{
    // Determinant 0.0000005.
    const matrix4 m = fromElements({0.0000005f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Marker contents. A failed inversion must not leave a half-written result behind.
    matrix4 out = translation(7, 8, 9);
    const matrix4 before = out;
    EXPECT_FALSE(m.getInverse(out));
    EXPECT_TRUE(matNear(out, before, 0));

    matrix4 same = m;
    EXPECT_FALSE(same.makeInverse());
    EXPECT_TRUE(matNear(same, m, 0));

    // Just above the tolerance the inversion goes through.
    const matrix4 ok = fromElements({0.000002f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // The determinant is 0.000002, above the limit of 0.000001 that the matrix before fell under.
    // The first element becomes 1 / 0.000002 = 500000, where float rounding calls for the wide
    // tolerance.
    EXPECT_TRUE(ok.getInverse(out));
    EXPECT_NEAR(out[0], 500000.0f, 1.0f);
}

TEST(Matrix4, InverseTimesMatrixIsIdentity)
{
    std::mt19937 rng(42);
    for (int n = 0; n < 50; ++n) {
        // The lambda is called on the spot and yields the scale, which acts first, then the move,
        // then the turn. The determinant is 1.5 * 0.5 * 2 = 1.5 for each n, since turns and moves
        // do not change it, so the inversion must succeed.
        const matrix4 m =
            rotationDegrees(float(n * 7), float(n * 13), float(n * 3)) * translation(1, -2, float(n)) * [&] {
                matrix4 s;
                s.setScale(vector3df(1.5f, 0.5f, 2.0f));
                return s;
            }();
        matrix4 inv(matrix4::EM4CONST_NOTHING);
        ASSERT_TRUE(m.getInverse(inv));
        EXPECT_FALSE(inv.hasIdentityFlag());
        EXPECT_TRUE(matNear(m * inv, IdentityMatrix, 1e-4f)) << n;

        matrix4 inPlace = m;
        ASSERT_TRUE(inPlace.makeInverse());
        EXPECT_TRUE(matNear(inPlace, inv, 0));
    }

    // A matrix with a random fourth row shows that the inverse is not limited to affine matrices.
    // This time the inverse stands on the left, and the looser tolerance allows for a less
    // well-conditioned source.
    const matrix4 general = randomMatrix(rng);
    matrix4 inv(matrix4::EM4CONST_NOTHING);
    ASSERT_TRUE(general.getInverse(inv));
    EXPECT_TRUE(matNear(inv * general, IdentityMatrix, 1e-3f));
}

TEST(Matrix4, ConstructionFromAnotherMatrixByKind)
{
    std::mt19937 rng(5);
    matrix4 m = randomMatrix(rng);
    matrix4 inv(matrix4::EM4CONST_NOTHING);
    ASSERT_TRUE(m.getInverse(inv));
    // The second group of four is twice the first, so the determinant is 0 and there is no
    // inverse.
    const matrix4 singular = fromElements({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1});

    EXPECT_TRUE(matNear(matrix4(m, matrix4::EM4CONST_COPY), m, 0));
    EXPECT_TRUE(matrix4(m, matrix4::EM4CONST_IDENTITY).hasIdentityFlag());
    EXPECT_TRUE(matNear(matrix4(m, matrix4::EM4CONST_INVERSE), inv, 0));
    EXPECT_TRUE(matNear(matrix4(m, matrix4::EM4CONST_INVERSE_TRANSPOSED), inv.getTransposed(), 0));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(matrix4(m, matrix4::EM4CONST_TRANSPOSED)(r, c), m(c, r));

    // The flag travels with transposition and with the inverse kinds.
    for (int kind : {1, 3, 4, 5})
        EXPECT_TRUE(matrix4(IdentityMatrix, static_cast<matrix4::eConstructor>(kind)).hasIdentityFlag()) << kind;

    // A singular source gives sixteen zeros, flag clear.
    for (int kind : {4, 5}) {
        // A constructor cannot return failure, so a caller that needs to know whether the source
        // was invertible should use getInverse and test its result.
        const matrix4 z(singular, static_cast<matrix4::eConstructor>(kind));
        EXPECT_FALSE(z.hasIdentityFlag()) << kind;
        for (unsigned i = 0; i < 16; ++i)
            EXPECT_EQ(z[i], 0.0f) << kind << " element " << i;
    }

    // The flag is not taken over when the kind asks for no contents, nor for a value outside the
    // kinds 0 to 5.
    EXPECT_FALSE(matrix4(IdentityMatrix, matrix4::EM4CONST_NOTHING).hasIdentityFlag());
    EXPECT_FALSE(matrix4(IdentityMatrix, static_cast<matrix4::eConstructor>(6)).hasIdentityFlag());
}

TEST(Matrix4, RotationDegreesAboutYKeepsTheOtherElements)
{
    matrix4 m = translation(4, 5, 6);
    // Values that neither identity nor a rotation would put here, so a write outside the upper 3×3
    // part would show.
    m[3] = 0.25f;
    m[15] = 2.0f;
    m.setRotationDegrees(vector3df(0, 90, 0));
    // Elements 8 to 10 are where +Z ends up: at 90 degrees about Y they are (1, 0, 0), so +Z turns
    // to +X. This matches the heading of 90 that getHorizontalAngle gives for +X.
    EXPECT_NEAR(m[2], -1.0f, 1e-6f);
    EXPECT_NEAR(m[8], 1.0f, 1e-6f);
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[10], 0.0f, 1e-6f);
    EXPECT_EQ(m[12], 4.0f);
    EXPECT_EQ(m[13], 5.0f);
    EXPECT_EQ(m[14], 6.0f);
    EXPECT_EQ(m[3], 0.25f);
    EXPECT_EQ(m[15], 2.0f);
    EXPECT_FALSE(m.hasIdentityFlag());
}

TEST(Matrix4, RotationDegreesRoundTrip)
{
    const vector3df angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 300}, {10, 20, 30}, {200, 80, 15}};
    for (const vector3df& a : angles) {
        const matrix4 m = rotationDegrees(a.X, a.Y, a.Z);
        const vector3df back = m.getRotationDegrees();
        // The angles are not compared with the input, because one rotation can be written with
        // different sets of angles. Building a matrix from them again shows whether they describe
        // the same rotation.
        EXPECT_TRUE(matNear(rotationDegrees(back.X, back.Y, back.Z), m, 1e-4f)) << a.X << " " << a.Y << " " << a.Z;
        for (float v : {back.X, back.Y, back.Z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Matrix4, VectorTransforms)
{
    matrix4 m = rotationDegrees(0, 0, 90);
    // Set after the rotation, which it leaves in place, so points are turned first and then moved:
    // (1, 0, 0) goes to (0, 1, 0) and on to (1, 3, 3).
    m.setTranslation(vector3df(1, 2, 3));

    vector3df p(1, 0, 0);
    m.transformVect(p);
    EXPECT_TRUE(vecNear(p, vector3df(1, 3, 3)));

    vector3df d(1, 0, 0);
    // Directions take the rotation without the translation, which is why the result is (0, 1, 0)
    // and not the moved point.
    m.rotateVect(d);
    EXPECT_TRUE(vecNear(d, vector3df(0, 1, 0)));
    m.inverseRotateVect(d);
    EXPECT_TRUE(vecNear(d, vector3df(1, 0, 0)));

    vector3df t(0, 0, 0);
    m.translateVect(t);
    EXPECT_TRUE(vecNear(t, vector3df(1, 2, 3)));
    m.inverseTranslateVect(t);
    EXPECT_TRUE(vecNear(t, vector3df(0, 0, 0)));

    EXPECT_TRUE(vecNear(m.getTranslation(), vector3df(1, 2, 3)));

    matrix4 s;
    s.setScale(vector3df(2, 3, 4));
    EXPECT_TRUE(vecNear(s.getScale(), vector3df(2, 3, 4)));
    // The scale acts first, so the rotation merely turns the three scaled axes. Their lengths 2, 3
    // and 4 survive and can be read back.
    EXPECT_TRUE(vecNear((rotationDegrees(10, 20, 30) * s).getScale(), vector3df(2, 3, 4), 1e-5f));

    // The 1×4 product carries the fourth row.
    matrix4 proj;
    proj.buildProjectionMatrixPerspectiveFovLH(1.0f, 1.0f, 1.0f, 100.0f);
    float out[4];
    proj.transformVect(out, vector3df(0, 0, 50));
    // With element 11 at 1 and element 15 at 0, the fourth component is the view depth, 50 here.
    // It is the divisor for perspective, and the divide is left to the caller.
    EXPECT_FLOAT_EQ(out[3], 50.0f);
    // The fourth input has to be 1 to match a point; the three-component overload assumes that
    // value by itself.
    float v4[4] = {0, 0, 50, 1};
    proj.multiplyWith1x4Matrix(v4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(v4[i], out[i]);
}

TEST(Matrix4, PerspectiveOrthoAndLookAtBuilders)
{
    matrix4 p;
    p.buildProjectionMatrixPerspectiveFovLH(1.2566371f, 1.5f, 1.0f, 3000.0f);
    // The field of view is 72 degrees, so element 5 is 1 / tan(36°) = 1.3763819, and element 0 is
    // that divided by the aspect ratio 1.5. The depth terms send z = 1 to 0 and, after dividing by
    // the depth, z = 3000 to 1.
    EXPECT_NEAR(p[5], 1.3763819f, 1e-6f);
    EXPECT_NEAR(p[0], 0.9175879f, 1e-6f);
    EXPECT_NEAR(p[10], 3000.0f / 2999.0f, 1e-6f);
    EXPECT_NEAR(p[14], -3000.0f / 2999.0f, 1e-6f);
    EXPECT_EQ(p[11], 1.0f);
    EXPECT_EQ(p[15], 0.0f);

    matrix4 o;
    o.buildProjectionMatrixOrthoLH(4.0f, 2.0f, 1.0f, 11.0f);
    // Half of the 4 by 2 view at the far plane. x and y map to 1, and depth maps to (11 - 1) / (11
    // - 1) = 1, so depth runs from 0 to 1 and not from -1.
    vector3df corner(2, 1, 11);
    o.transformVect(corner);
    EXPECT_TRUE(vecNear(corner, vector3df(1, 1, 1)));
    vector3df nearCentre(0, 0, 1);
    o.transformVect(nearCentre);
    EXPECT_TRUE(vecNear(nearCentre, vector3df(0, 0, 0)));

    matrix4 v;
    const vector3df eye(1, 2, 3);
    const vector3df target(1, 2, 10);
    v.buildCameraLookAtMatrixLH(eye, target, vector3df(0, 1, 0));
    vector3df e = eye;
    v.transformVect(e);
    EXPECT_TRUE(vecNear(e, vector3df(0, 0, 0)));
    vector3df t = target;
    v.transformVect(t);
    // The target lies 10 - 3 = 7 units ahead of the eye, and view space looks along +Z.
    EXPECT_TRUE(vecNear(t, vector3df(0, 0, 7)));
    vector3df right(2, 2, 3); // +X stays to the right for a camera looking along +Z
    v.transformVect(right);
    EXPECT_TRUE(vecNear(right, vector3df(1, 0, 0)));
}

TEST(Matrix4, TransformBoxExIsTheExactBoundOfTheCorners)
{
    const matrix4 m = translation(1, 2, 3) * rotationDegrees(30, 45, 10);
    aabbox3df box(-1, -2, -3, 4, 5, 6);

    vector3df corners[8];
    box.getEdges(corners);
    aabbox3df expected(corners[0]);
    // The seed must be a transformed corner. Keeping the untransformed one would stretch the
    // expected box to a point that need not belong to it. MaxEdge is copied afterwards so that
    // both edges start at the same place.
    m.transformVect(expected.MinEdge);
    expected.MaxEdge = expected.MinEdge;
    for (vector3df& c : corners) {
        m.transformVect(c);
        expected.addInternalPoint(c);
    }

    m.transformBoxEx(box);
    EXPECT_TRUE(vecNear(box.MinEdge, expected.MinEdge, 1e-4f));
    EXPECT_TRUE(vecNear(box.MaxEdge, expected.MaxEdge, 1e-4f));

    aabbox3df moved(0, 0, 0, 1, 1, 1);
    translation(5, 0, 0).transformBox(moved);
    EXPECT_TRUE(vecNear(moved.MinEdge, vector3df(5, 0, 0)));
    EXPECT_TRUE(vecNear(moved.MaxEdge, vector3df(6, 1, 1)));
}

TEST(Matrix4, TransformPlaneMovesPointsAndNormal)
{
    matrix4 m = rotationDegrees(0, 0, 90);
    m.setTranslation(vector3df(0, 5, 0));
    // The scale goes on the right and acts first. The point (1, 7, -2) becomes (2, 7, -2), turns
    // to (-7, 2, -2) and moves to (-7, 7, -2), so the plane x = 1 becomes y = 7.
    m = m * [] {
        matrix4 s;
        s.setScale(vector3df(2, 1, 1));
        return s;
    }();

    // The plane x = 1 with a point on it.
    plane3df plane(vector3df(1, 7, -2), vector3df(1, 0, 0));
    vector3df onPlane(1, 7, -2);
    m.transformPlane(plane);
    m.transformVect(onPlane);
    EXPECT_NEAR(plane.getDistanceTo(onPlane), 0.0f, 1e-5f);
    // Scaling by 2 along the normal must not show in its length, otherwise distances measured from
    // the plane would be scaled as well.
    EXPECT_NEAR(plane.Normal.getLength(), 1.0f, 1e-6f);
    EXPECT_TRUE(vecNear(plane.Normal, vector3df(0, 1, 0)));
}

TEST(Matrix4, InterpolateBlendsElementwise)
{
    const matrix4 a = translation(0, 0, 0);
    const matrix4 b = translation(10, 20, 30);
    const matrix4 half = a.interpolate(b, 0.5f);
    EXPECT_TRUE(vecNear(half.getTranslation(), vector3df(5, 10, 15)));
    // The flag has to stay clear, as the blend holds a translation of (5, 10, 15).
    EXPECT_FALSE(half.hasIdentityFlag());
}

// ---------------------------------------------------------------- quaternion

TEST(Quaternion, FromFlaggedIdentityAndBack)
{
    const quaternion q(IdentityMatrix);
    EXPECT_EQ(q.X, 0.0f);
    EXPECT_EQ(q.Y, 0.0f);
    EXPECT_EQ(q.Z, 0.0f);
    EXPECT_EQ(q.W, 1.0f);

    // Starts with a translation to show that getMatrix overwrites it with zeros. The flag ends up
    // clear although the result has identity values.
    matrix4 m = translation(1, 2, 3);
    quaternion(0, 0, 0, 1).getMatrix(m);
    EXPECT_FALSE(m.hasIdentityFlag());
    EXPECT_TRUE(matNear(m, IdentityMatrix, 0));
}

TEST(Quaternion, FromMatrixCoversEveryBranch)
{
    // One rotation for each case of the conversion: positive trace, then the
    // largest diagonal element at 0, 5 and 10. The result's matrix is the
    // transpose of the source rotation.
    const vector3df angles[] = {{10, 20, 30}, {160, 10, 0}, {10, 160, 0}, {10, 0, 160}, {180, 0, 0}};
    for (const vector3df& a : angles) {
        const matrix4 r = rotationDegrees(a.X, a.Y, a.Z);
        const quaternion q(r);
        EXPECT_NEAR(q.dotProduct(q), 1.0f, 1e-6f);
        EXPECT_TRUE(matNear(q.getMatrix(), r.getTransposed(), 1e-5f)) << a.X << " " << a.Y << " " << a.Z;
    }
}

TEST(Quaternion, EulerConstructionMatchesTheRotationMatrix)
{
    const vector3df angles[] = {{0.1f, 0.2f, 0.3f}, {1.5f, -0.7f, 2.9f}, {-2.0f, 1.0f, 0.0f}, {0, 0, 3.0f}};
    for (const vector3df& a : angles) {
        // Built from angles, the quaternion has the same matrix as the rotation, without the
        // transposition seen when it is built from a matrix. The two constructors are therefore
        // not interchangeable for the same rotation.
        const quaternion q(a.X, a.Y, a.Z);
        matrix4 r;
        r.setRotationRadians(a);
        EXPECT_TRUE(matNear(q.getMatrix(), r, 1e-5f)) << a.X << " " << a.Y << " " << a.Z;

        // Turning a vector with the quaternion agrees with its matrix.
        const vector3df v(0.3f, -1.2f, 2.0f);
        vector3df byMatrix = v;
        r.transformVect(byMatrix);
        EXPECT_TRUE(vecNear(q * v, byMatrix, 1e-5f));

        // The angles found again describe the same rotation.
        vector3df euler;
        q.toEuler(euler);
        // Compared as matrices, since the recovered angles may differ from the originals, and a
        // quaternion of the opposite sign would be just as right.
        EXPECT_TRUE(matNear(quaternion(euler).getMatrix(), r, 1e-5f));
    }
}

TEST(Quaternion, ProductRotatesByTheLeftOperandFirst)
{
    const quaternion a(0.3f, 0.0f, 0.0f);
    const quaternion b(0.0f, 0.0f, 1.2f);
    const vector3df v(1, 2, 3);
    // The order is the reverse of the matrix product, where the right operand acts first. Code
    // that moves between the two types has to swap its factors.
    EXPECT_TRUE(vecNear((a * b) * v, b * (a * v), 1e-5f));
}

TEST(Quaternion, AngleAxisRoundTrip)
{
    quaternion q;
    q.fromAngleAxis(1.0f, vector3df(0, 0, 1));
    EXPECT_TRUE(quatNear(q, quaternion(0, 0, 1.0f)));

    float angle;
    vector3df axis;
    q.toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 1.0f, 1e-5f);
    EXPECT_TRUE(vecNear(axis, vector3df(0, 0, 1)));

    // No rotation has no axis, and deriving one would divide by a sine of 0. The result is defined
    // as angle 0 about +Y, not as NaN.
    quaternion().toAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(vecNear(axis, vector3df(0, 1, 0), 0));
}

TEST(Quaternion, SlerpOfEqualQuaternionsReturnsTheFirst)
{
    const quaternion q(0.4f, -1.1f, 2.3f);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        quaternion r;
        // The angle between equal quaternions is 0, so weights divided by its sine would be 0 / 0.
        // That case needs a path of its own, and quatNear would reject a NaN from it.
        r.slerp(q, q, t);
        EXPECT_TRUE(quatNear(r, q, 1e-6f)) << t;
    }
}

TEST(Quaternion, SlerpFollowsTheShorterArc)
{
    const quaternion from;             // no rotation
    const quaternion to(0, PI / 2, 0); // 90 degrees about Y
    const quaternion expected(0, PI / 4, 0);

    quaternion half;
    half.slerp(from, to, 0.5f);
    EXPECT_TRUE(quatNear(half, expected, 1e-5f));

    // The opposite sign of the same rotation gives the same result.
    quaternion flipped;
    // The dot product with the target is now about -0.707 instead of 0.707. Without a change of
    // sign the blend would take the long way round. The components must also match the expected
    // ones in sign, because quatNear tells q from -q.
    flipped.slerp(from * -1.0f, to, 0.5f);
    EXPECT_TRUE(quatNear(flipped, expected, 1e-5f));

    quaternion ends;
    ends.slerp(from, to, 1.0f);
    EXPECT_TRUE(quatNear(ends, to, 1e-5f));
}

// ---------------------------------------------------------------- box

TEST(Aabbox3d, IsEmptyWithinTheTolerance)
{
    struct Case
    {
        aabbox3df box;
        bool empty;
    };
    // Empty means that both corners coincide within 0.000001 on every axis; being flat on one or
    // two axes is not enough. The default box reaches from -1 to 1, so it does not count as empty.
    const Case cases[] = {
        {aabbox3df(vector3df(1, 2, 3)), true},
        {aabbox3df(0, 0, 0, 0.000001f, 0, 0), true},
        {aabbox3df(0, 0, 0, 0, 0, 0.00001f), false},
        {aabbox3df(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.box.isEmpty(), c.empty) << c.box.MaxEdge.X << " " << c.box.MaxEdge.Z;
}

TEST(Aabbox3d, GetEdgesListsCornersInOrder)
{
    const aabbox3df box(0, 0, 0, 1, 2, 3);
    vector3df edges[8];
    box.getEdges(edges);
    // Three different side lengths make each corner recognisable. The index works as bits: 1
    // selects the upper Y, 2 the upper Z and 4 the upper X, so corner 6 is (1, 0, 3).
    const vector3df expected[8] = {{0, 0, 0}, {0, 2, 0}, {0, 0, 3}, {0, 2, 3},
                                   {1, 0, 0}, {1, 2, 0}, {1, 0, 3}, {1, 2, 3}};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(vecNear(edges[i], expected[i], 0)) << i;
}

TEST(Aabbox3d, GrowingAndTests)
{
    aabbox3df box;
    EXPECT_TRUE(vecNear(box.MinEdge, vector3df(-1, -1, -1), 0));
    EXPECT_TRUE(vecNear(box.MaxEdge, vector3df(1, 1, 1), 0));

    // Collapses the box to one point before it grows, since the default extent would otherwise
    // stay in the result. The point takes it to (-1, 1, 1) – (1, 3, 1), and the added box to (-1,
    // 0, -2) – (1, 3, 4).
    box.reset(vector3df(1, 1, 1));
    box.addInternalPoint(vector3df(-1, 3, 1));
    box.addInternalBox(aabbox3df(0, 0, -2, 0.5f, 0.5f, 4));
    EXPECT_TRUE(vecNear(box.MinEdge, vector3df(-1, 0, -2), 0));
    EXPECT_TRUE(vecNear(box.MaxEdge, vector3df(1, 3, 4), 0));
    EXPECT_TRUE(vecNear(box.getCenter(), vector3df(0, 1.5f, 1), 0));
    EXPECT_TRUE(vecNear(box.getExtent(), vector3df(2, 3, 6), 0));

    EXPECT_TRUE(box.isPointInside(vector3df(1, 3, 4)));
    // The same corner, now outside: this test leaves out the boundary that isPointInside counts
    // in.
    EXPECT_FALSE(box.isPointTotalInside(vector3df(1, 3, 4)));
    EXPECT_FALSE(box.isPointInside(vector3df(1.01f, 0, 0)));

    const aabbox3df touching(1, 0, 0, 2, 1, 1);
    const aabbox3df apart(1.01f, 0, 0, 2, 1, 1);
    EXPECT_TRUE(box.intersectsWithBox(touching));
    EXPECT_FALSE(box.intersectsWithBox(apart));
    // The small box shares the face x = 1 with the larger one, so touching from within still
    // counts as fully inside.
    EXPECT_TRUE(aabbox3df(0, 0, 0, 1, 1, 1).isFullInside(box));
}

TEST(Aabbox3d, LineAndPlaneRelations)
{
    const aabbox3df box(-1, -1, -1, 1, 1, 1);
    struct LineCase
    {
        line3df line;
        bool hits;
    };
    // The line is tested as a segment between its two ends. In the fifth row it has reached y = 2
    // * 3.5 / 6 = 1.17 at x = -1, just over the box, although its extents overlap those of the box
    // on each axis.
    const LineCase lines[] = {
        {line3df(-5, 0, 0, 5, 0, 0), true},
        {line3df(-5, 2, 0, 5, 2, 0), false},
        {line3df(-5, -5, -5, 5, 5, 5), true},
        {line3df(2, 2, 2, 5, 5, 5), false},     // on the diagonal's line but beyond the corner
        {line3df(-3, 0, 0, 3, 3.5f, 0), false}, // passes above the edge at (-1, 1)
        {line3df(0, 0, 0, 0.1f, 0, 0), true},   // wholly inside
    };
    for (const LineCase& c : lines)
        EXPECT_EQ(box.intersectsWithLine(c.line), c.hits)
            << c.line.start.X << "," << c.line.start.Y << " -> " << c.line.end.X << "," << c.line.end.Y;

    // The relation is that of the box to the plane: a plane below with its normal up has the whole
    // box in front of it.
    EXPECT_EQ(box.classifyPlaneRelation(plane3df(vector3df(0, -2, 0), vector3df(0, 1, 0))), ISREL3D_FRONT);
    EXPECT_EQ(box.classifyPlaneRelation(plane3df(vector3df(0, 2, 0), vector3df(0, 1, 0))), ISREL3D_BACK);
    EXPECT_EQ(box.classifyPlaneRelation(plane3df(vector3df(0, 0, 0), vector3df(0, 1, 0))), ISREL3D_CLIPPED);
}

// ---------------------------------------------------------------- plane

TEST(Plane3d, DefaultAndPointRelations)
{
    const plane3df p;
    EXPECT_TRUE(vecNear(p.Normal, vector3df(0, 1, 0), 0));
    EXPECT_EQ(p.D, 0.0f);
    // D is minus the dot product of point and normal, which comes out as -0 for the origin.
    // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is looked at separately.
    EXPECT_TRUE(std::signbit(p.D));

    const plane3df y2(vector3df(0, 2, 0), vector3df(0, 1, 0));
    EXPECT_EQ(y2.D, -2.0f);
    EXPECT_FLOAT_EQ(y2.getDistanceTo(vector3df(5, 5, 5)), 3.0f);
    EXPECT_EQ(y2.classifyPointRelation(vector3df(0, 3, 0)), ISREL3D_FRONT);
    EXPECT_EQ(y2.classifyPointRelation(vector3df(0, 1, 0)), ISREL3D_BACK);
    EXPECT_EQ(y2.classifyPointRelation(vector3df(9, 2, -4)), ISREL3D_PLANAR);

    // The normal is the cross product of the edges from the first point, (1, 0, 0) × (0, 0, 1) =
    // (0, -1, 0), so the order of the points decides which side is the front.
    const plane3df through(vector3df(0, 0, 0), vector3df(1, 0, 0), vector3df(0, 0, 1));
    EXPECT_TRUE(vecNear(through.Normal, vector3df(0, -1, 0)));
}

TEST(Plane3d, LineIntersection)
{
    const plane3df y2(vector3df(0, 2, 0), vector3df(0, 1, 0));
    vector3df out(9, 9, 9);
    // The second argument is a direction, not an end point: from (1, 0, 1), two steps of (0, 1, 1)
    // reach y = 2 at (1, 2, 3). The limited version further down takes two end points instead.
    EXPECT_TRUE(y2.getIntersectionWithLine(vector3df(1, 0, 1), vector3df(0, 1, 1), out));
    EXPECT_TRUE(vecNear(out, vector3df(1, 2, 3)));

    out.set(9, 9, 9);
    // The direction runs along the plane, so there is no single crossing and the output must keep
    // its markers.
    EXPECT_FALSE(y2.getIntersectionWithLine(vector3df(1, 0, 1), vector3df(1, 0, 0), out));
    EXPECT_TRUE(vecNear(out, vector3df(9, 9, 9), 0));

    EXPECT_TRUE(y2.getIntersectionWithLimitedLine(vector3df(0, 0, 0), vector3df(0, 4, 0), out));
    EXPECT_TRUE(vecNear(out, vector3df(0, 2, 0)));
    EXPECT_FALSE(y2.getIntersectionWithLimitedLine(vector3df(0, 0, 0), vector3df(0, 1, 0), out));
}

TEST(Plane3d, IntersectionWithTwoPlanes)
{
    const plane3df x1(vector3df(1, 0, 0), vector3df(1, 0, 0));
    const plane3df y2(vector3df(0, 2, 0), vector3df(0, 1, 0));
    const plane3df z3(vector3df(0, 0, 3), vector3df(0, 0, 1));
    const plane3df x5(vector3df(5, 0, 0), vector3df(-1, 0, 0));      // parallel to x1
    const plane3df diagonal(vector3df(0, 0, 0), vector3df(1, 1, 0)); // x + y = 0

    struct Case
    {
        const char* name;
        plane3df a, o1, o2;
        bool found;
        vector3df point;
    };
    // The fifth row fails at the last step: x = 1 and y = 2 meet in a line along Z, which the
    // plane x = 5 does not cross. In the sixth, x = 1, z = 3 and x + y = 0 leave y = -1.
    const Case cases[] = {
        {"three axis planes", x1, y2, z3, true, {1, 2, 3}}, {"order does not matter", z3, x1, y2, true, {1, 2, 3}},
        {"this and o1 parallel", x1, x5, z3, false, {}},    {"this and o1 identical", x1, x1, z3, false, {}},
        {"line parallel to o2", x1, y2, x5, false, {}},     {"slanted third plane", x1, z3, diagonal, true, {1, -1, 3}},
    };
    for (const Case& c : cases) {
        vector3df out(7, 7, 7);
        EXPECT_EQ(c.a.getIntersectionWithPlanes(c.o1, c.o2, out), c.found) << c.name;
        EXPECT_TRUE(vecNear(out, c.found ? c.point : vector3df(7, 7, 7), 1e-5f)) << c.name;
    }
}

TEST(Plane3d, IntersectionHandlesNormalsThatAreNotUnitLength)
{
    // x = 1 and y = 2 written with long normals; the meeting line is exact.
    const plane3df a(vector3df(3, 0, 0), -3.0f);
    const plane3df b(vector3df(0, 4, 0), -8.0f);
    const plane3df c(vector3df(0, 0, 0.5f), -1.5f);
    vector3df out;
    ASSERT_TRUE(a.getIntersectionWithPlanes(b, c, out));
    EXPECT_TRUE(vecNear(out, vector3df(1, 2, 3)));

    vector3df linePoint, lineVect;
    ASSERT_TRUE(a.getIntersectionWithPlane(b, linePoint, lineVect));
    EXPECT_NEAR(a.getDistanceTo(linePoint), 0.0f, 1e-5f);
    EXPECT_NEAR(b.getDistanceTo(linePoint), 0.0f, 1e-5f);
    // The line must run along Z. Its length and sense are not fixed, so Z is left unchecked.
    EXPECT_EQ(lineVect.X, 0.0f);
    EXPECT_EQ(lineVect.Y, 0.0f);
}

// ---------------------------------------------------------------- triangle

TEST(Triangle3d, IsOnSameSide)
{
    // The dividing line is passed in as a and b, so a default triangle is enough.
    const triangle3df tri;
    const vector3df a(0, 0, 0), b(1, 0, 0);
    struct Case
    {
        vector3df p1, p2;
        bool same;
    };
    const Case cases[] = {
        {{0, 1, 0}, {5, 2, 0}, true},
        {{0, 1, 0}, {0, -1, 0}, false},
        {{0.5f, 0, 0}, {0, -1, 0}, true}, // on the line counts as the same side
    };
    for (const Case& c : cases)
        EXPECT_EQ(tri.isOnSameSide(c.p1, c.p2, a, b), c.same) << c.p1.X << "," << c.p1.Y;
}

TEST(Triangle3d, PointInsideAndLineIntersection)
{
    const triangle3df tri(vector3df(0, 0, 0), vector3df(0, 0, 4), vector3df(4, 0, 0));
    struct Case
    {
        vector3df p;
        bool inside;
    };
    // The slanted edge is x + z = 4, so (2, 0, 2) lies on it and counts as inside, while (3, 0, 3)
    // is beyond. Both versions of the test must agree, on the edges too.
    const Case cases[] = {
        {{1, 0, 1}, true}, {{0, 0, 2}, true}, {{2, 0, 2}, true}, {{3, 0, 3}, false}, {{-0.1f, 0, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tri.isPointInside(c.p), c.inside) << c.p.X << "," << c.p.Z;
        EXPECT_EQ(tri.isPointInsideFast(c.p), c.inside) << c.p.X << "," << c.p.Z;
    }

    vector3df hit(9, 9, 9);
    EXPECT_TRUE(tri.getIntersectionWithLimitedLine(line3df(1, 5, 1, 1, -5, 1), hit));
    EXPECT_TRUE(vecNear(hit, vector3df(1, 0, 1)));
    hit.set(9, 9, 9);
    EXPECT_FALSE(tri.getIntersectionWithLimitedLine(line3df(1, 5, 1, 1, 1, 1), hit));  // stops short
    EXPECT_FALSE(tri.getIntersectionWithLimitedLine(line3df(3, 5, 3, 3, -5, 3), hit)); // misses
    EXPECT_FALSE(tri.getIntersectionWithLimitedLine(line3df(0, 1, 0, 4, 1, 0), hit));  // parallel
    // One check covers the three misses above, none of which may write to the output.
    EXPECT_TRUE(vecNear(hit, vector3df(9, 9, 9), 0));

    // Checks that opposite view directions get opposite answers, without fixing which of them sees
    // the front.
    EXPECT_TRUE(tri.isFrontFacing(vector3df(0, -1, 0)) != tri.isFrontFacing(vector3df(0, 1, 0)));
    EXPECT_FLOAT_EQ(tri.getArea(), 8.0f);
}

TEST(Triangle3d, ClosestPoint)
{
    const triangle3df tri(vector3df(0, 0, 0), vector3df(0, 0, 4), vector3df(4, 0, 0));
    // Three different outcomes: above the inside the point drops straight down, beyond a corner it
    // goes to that corner, and beside an edge it goes to the nearest point on the edge.
    EXPECT_TRUE(vecNear(tri.closestPointOnTriangle(vector3df(1, 5, 1)), vector3df(1, 0, 1)));
    EXPECT_TRUE(vecNear(tri.closestPointOnTriangle(vector3df(-3, 1, -3)), vector3df(0, 0, 0)));
    EXPECT_TRUE(vecNear(tri.closestPointOnTriangle(vector3df(2, 0, -5)), vector3df(2, 0, 0)));
}

// ---------------------------------------------------------------- lines

TEST(Line2d, IntersectWith)
{
    struct Case
    {
        const char* name;
        line2df a, b;
        bool found;
        vector2df point;
    };
    // The segments are limited at both ends: in the third row the full lines would cross at (2,
    // 2), past the end of the first. When collinear segments overlap there is no single crossing,
    // and a point of the shared stretch is returned, here its beginning at (2, 0).
    const Case cases[] = {
        {"crossing", line2df(0, 0, 4, 4), line2df(0, 4, 4, 0), true, {2, 2}},
        {"touching at an end", line2df(0, 0, 2, 0), line2df(2, 0, 2, 5), true, {2, 0}},
        {"would cross beyond the ends", line2df(0, 0, 1, 1), line2df(0, 4, 4, 0), false, {}},
        {"parallel", line2df(0, 0, 4, 0), line2df(0, 1, 4, 1), false, {}},
        {"collinear overlapping", line2df(0, 0, 4, 0), line2df(2, 0, 6, 0), true, {2, 0}},
        {"collinear apart", line2df(0, 0, 1, 0), line2df(2, 0, 3, 0), false, {}},
    };
    for (const Case& c : cases) {
        vector2df out(9, 9);
        EXPECT_EQ(c.a.intersectWith(c.b, out), c.found) << c.name;
        const vector2df expected = c.found ? c.point : vector2df(9, 9);
        EXPECT_NEAR(out.X, expected.X, 1e-6f) << c.name;
        EXPECT_NEAR(out.Y, expected.Y, 1e-6f) << c.name;
    }
}

TEST(Line3d, ClosestPointClampsToTheSegment)
{
    const line3df l(0, 0, 0, 10, 0, 0);
    EXPECT_TRUE(vecNear(l.getClosestPoint(vector3df(4, 3, 0)), vector3df(4, 0, 0)));
    EXPECT_TRUE(vecNear(l.getClosestPoint(vector3df(-4, 3, 0)), vector3df(0, 0, 0)));
    EXPECT_TRUE(vecNear(l.getClosestPoint(vector3df(14, 3, 0)), vector3df(10, 0, 0)));
    // A line without length would divide by 0 when projecting the point, so its start is returned
    // for it.
    EXPECT_TRUE(vecNear(line3df(1, 1, 1, 1, 1, 1).getClosestPoint(vector3df(5, 5, 5)), vector3df(1, 1, 1)));
    EXPECT_TRUE(vecNear(l.getMiddle(), vector3df(5, 0, 0)));

    double distance = 0;
    EXPECT_TRUE(l.getIntersectionWithSphere(vector3df(5, 1, 0), 2, distance));
    // The distance runs from the start of the line to the entry point. The centre is 1 off the
    // line and the radius is 2, so half the chord is sqrt(4 - 1), and the entry lies that far
    // before x = 5.
    EXPECT_NEAR(distance, 5.0 - std::sqrt(3.0), 1e-5);
    EXPECT_FALSE(l.getIntersectionWithSphere(vector3df(5, 3, 0), 2, distance));

    const line2df l2(0, 0, 0, 10);
    const vector2df c = l2.getClosestPoint(vector2df(3, 4));
    EXPECT_FLOAT_EQ(c.X, 0.0f);
    EXPECT_FLOAT_EQ(c.Y, 4.0f);
}

// ---------------------------------------------------------------- rect

TEST(Rect, ClipAgainstNeverLeavesAnInvertedRect)
{
    struct Case
    {
        const char* name;
        recti r, clip, expected;
    };
    // When the two do not overlap, the result collapses to a rectangle of no size at (10, 10). It
    // stays valid, so callers get a width of 0 and not a negative one.
    const Case cases[] = {
        {"overlap", recti(0, 0, 10, 10), recti(5, -5, 20, 7), recti(5, 0, 10, 7)},
        {"inside", recti(2, 2, 3, 3), recti(0, 0, 10, 10), recti(2, 2, 3, 3)},
        {"left of the clip", recti(0, 0, 10, 10), recti(20, 20, 30, 30), recti(10, 10, 10, 10)},
        {"right of the clip", recti(20, 20, 30, 30), recti(0, 0, 10, 10), recti(10, 10, 10, 10)},
    };
    for (const Case& c : cases) {
        recti r = c.r;
        r.clipAgainst(c.clip);
        EXPECT_EQ(r, c.expected) << c.name;
        EXPECT_TRUE(r.isValid()) << c.name;
    }
}

TEST(Rect, SizeInsideRepairAndGrow)
{
    // Position and size give the corners (2, 3) and (12, 23), on which the cases below depend.
    recti r(position2di(2, 3), dimension2di(10, 20));
    EXPECT_EQ(r.getWidth(), 10);
    EXPECT_EQ(r.getHeight(), 20);
    EXPECT_EQ(r.getSize(), dimension2di(10, 20));
    EXPECT_EQ(r.getCenter(), position2di(7, 13));

    struct Case
    {
        position2di p;
        bool inside;
    };
    // Points on the far edges count as inside, so a rectangle 10 wide accepts the 11 integer
    // columns 2 to 12.
    const Case cases[] = {{{2, 3}, true}, {{12, 23}, true}, {{12, 3}, true}, {{13, 5}, false}, {{5, 2}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.isPointInside(c.p), c.inside) << c.p.X << "," << c.p.Y;

    EXPECT_TRUE(r.isRectCollided(recti(10, 10, 30, 30)));
    // Stricter than the point test: sharing the edge x = 12 is no collision, although points on
    // that edge are inside both.
    EXPECT_FALSE(r.isRectCollided(recti(12, 3, 30, 30))); // edges only touch

    recti inverted(10, 20, 0, 5);
    EXPECT_FALSE(inverted.isValid());
    // The axes are put in order independently, so a rectangle inverted on one of them would be
    // mended as well.
    inverted.repair();
    EXPECT_EQ(inverted, recti(0, 5, 10, 20));

    inverted.addInternalPoint(-3, 30);
    EXPECT_EQ(inverted, recti(-3, 5, 10, 30));

    EXPECT_EQ(r + position2di(1, 1), recti(3, 4, 13, 24));
}

TEST(Quaternion, TransposedMatrixIsTheExactTransposeWithTranslationCleared)
{
    // Scene nodes and attributes use the transposed convention; both come from
    // the same terms, so they differ in placement only, bit for bit.
    const quaternion qs[] = {{0.3f, 0.1f, -0.2f}, {0.5f, -0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    for (const quaternion& q : qs) {
        // Starts with a translation that getMatrixTransposed has to clear. The comparison covers
        // all sixteen elements, so a leftover 4, 5 or 6 would show.
        matrix4 t = translation(4, 5, 6);
        q.getMatrixTransposed(t);
        const matrix4 m = q.getMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(t(r, c), m(c, r)) << r << " " << c;
        EXPECT_FALSE(t.hasIdentityFlag());
    }
}
