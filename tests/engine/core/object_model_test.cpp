#include <gtest/gtest.h>

#include "IAttributeExchangingObject.h"
#include "IReferenceCounted.h"
#include "app/program/Memory.h"
#include "vdrMemory.h"

using namespace vdr;

namespace
{
struct Probe : public virtual IReferenceCounted
{
    Probe(int* log) : Log(log) {}
    ~Probe() override { *Log = *Log * 10 + 2; }
    void onDelete() override { *Log = *Log * 10 + 1; }
    int* Log;
};

// Two interfaces on one object share one counter through the virtual base.
struct IA : public virtual IReferenceCounted
{};
struct IB : public virtual IReferenceCounted
{};
struct Both : public IA, public IB
{};
} // namespace

TEST(ReferenceCounted, LastDropCallsOnDeleteThenDeletes)
{
    int log = 0;
    Probe* p = new (EMH_DEFAULT) Probe(&log);
    EXPECT_EQ(p->getReferenceCount(), 1);
    p->grab();
    EXPECT_FALSE(p->drop());
    EXPECT_EQ(log, 0);
    EXPECT_TRUE(p->drop());
    EXPECT_EQ(log, 12); // onDelete first, then the destructor
}

TEST(ReferenceCounted, InterfacesShareOneCounter)
{
    Both* b = new (EMH_DEFAULT) Both;
    IA* a = b;
    IB* ib = b;
    a->grab();
    EXPECT_EQ(ib->getReferenceCount(), 2);
    EXPECT_FALSE(ib->drop());
    EXPECT_TRUE(a->drop());
}

TEST(Allocation, FunctionsAndOperators)
{
    EXPECT_EQ(GameAlloc(0), nullptr);
    void* v = VdrAlloc(0, EMH_DEFAULT); // whatever malloc(0) gives; freeing it is fine
    VdrFree(v);
    VdrFree(nullptr);
    GameFree(nullptr);
    CustomFree(nullptr);
    SwfFree(nullptr);
    operator delete(static_cast<void*>(nullptr));
    EXPECT_EQ(vdr_free(nullptr), 0);

    // Memory of the hinted operators goes back through the plain delete.
    int* arr = new (EMH_DEFAULT) int[8];
    arr[7] = 1;
    delete[] arr;
    void* m = vdr_malloc(16);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(vdr_free(m), 0);

    SetStackTracerCounter(5);
    EXPECT_EQ(stackTracerCounter, 5);
    EXPECT_EQ(GetSystemFreeMemory(), 0);
}

TEST(AttributeExchangingObject, DefaultsLeaveTheSetAlone)
{
    struct Plain : public io::IAttributeExchangingObject
    {};
    Plain* p = new (EMH_DEFAULT) Plain;
    // The defaults must not touch what they are given; a null set proves it.
    p->serializeAttributes(nullptr, nullptr);
    p->deserializeAttributes(nullptr, nullptr);
    EXPECT_TRUE(p->drop());
}
