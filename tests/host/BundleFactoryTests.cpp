// Loads the built bundle with dlopen and reads its factory through the VST 3 interfaces alone.
#define INIT_CLASS_IID
#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
// The shared object sits at the VST 3 bundle layout's path for 64-bit Linux under
// SHARDVALE_BUNDLE_PATH, which the build must define.
const std::string modulePath = std::string (SHARDVALE_BUNDLE_PATH) + "/Contents/x86_64-linux/Shardvale.so";

// Keeps only the low byte of each UTF-16 unit, so it matches only ASCII text, which is all the
// names compared here hold; the text must end in a zero unit.
std::string fromUtf16 (const char16* text)
{
    std::string out;
    for (; *text != 0; ++text)
        out.push_back (static_cast<char> (*text));
    return out;
}

// The IDs the factory must report for classes 0 and 1: the audio component first, then the
// controller.
const FUID componentId (0xABCDEF01, 0x9182FAEB, 0x4B6F7276, 0x53686476); // 'Korv', 'Shdv'
const FUID controllerId (0xABCDEF01, 0x1234ABCD, 0x4B6F7276, 0x53686476);

class BundleFactory : public ::testing::Test
{
protected:
    // ModuleEntry must succeed with the handle before GetPluginFactory is called. RTLD_NOW makes
    // unresolved symbols fail here rather than mid-test. A failed ASSERT returns early and leaves
    // factory or handle null, which TearDown tolerates.
    void SetUp() override
    {
        handle = dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (handle, nullptr) << dlerror();

        using EntryFn = bool (*) (void*);
        auto entry = reinterpret_cast<EntryFn> (dlsym (handle, "ModuleEntry"));
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (entry (handle));

        using FactoryFn = IPluginFactory* (PLUGIN_API*) ();
        auto getFactory = reinterpret_cast<FactoryFn> (dlsym (handle, "GetPluginFactory"));
        ASSERT_NE (getFactory, nullptr);
        factory = getFactory();
        ASSERT_NE (factory, nullptr);
    }

    // The factory is released before ModuleExit and dlclose, because its code lives in the module
    // being unloaded.
    void TearDown() override
    {
        if (factory != nullptr)
            factory->release();

        if (handle != nullptr)
        {
            using ExitFn = bool (*)();
            if (auto exitFn = reinterpret_cast<ExitFn> (dlsym (handle, "ModuleExit")))
                exitFn();
            dlclose (handle);
        }
    }

    // Asks the factory for a newer interface, returning null when it is not supported; a pointer
    // it does return holds a reference the caller must release.
    template <typename Interface>
    Interface* query()
    {
        void* obj = nullptr;
        if (factory->queryInterface (Interface::iid.toTUID(), &obj) != kResultOk)
            return nullptr;
        return static_cast<Interface*> (obj);
    }

    void* handle = nullptr;
    IPluginFactory* factory = nullptr;
};
} // namespace

TEST_F (BundleFactory, FactoryInfoNamesTheMaker)
{
    PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Korvane");
    EXPECT_STREQ (info.url, "https://korvane.example");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST_F (BundleFactory, ComponentAndControllerClasses)
{
    auto* factory2 = query<IPluginFactory2>();
    auto* factory3 = query<IPluginFactory3>();
    ASSERT_NE (factory2, nullptr);
    ASSERT_NE (factory3, nullptr);

    // JUCE 8.0.6's client always registers a third, "Plugin Compatibility Class", after the two.
    ASSERT_EQ (factory->countClasses(), 3);

    // Entry i of each array belongs to class index i.
    const char* categories[] = { "Audio Module Class", "Component Controller Class" };
    const FUID* ids[] = { &componentId, &controllerId };

    for (int32 i = 0; i < 2; ++i)
    {
        PClassInfo2 info2 {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &info2), kResultOk);
        EXPECT_TRUE (FUID::fromTUID (info2.cid) == *ids[i]) << i;
        EXPECT_STREQ (info2.category, categories[i]);
        EXPECT_STREQ (info2.name, "Shardvale");
        EXPECT_STREQ (info2.subCategories, "Fx");
        EXPECT_STREQ (info2.vendor, "Korvane");
        EXPECT_STREQ (info2.version, "1.0.0");
        // The SDK bundled with JUCE 8.0.6 is 3.7.12, and the class reports that SDK's own string.
        EXPECT_STREQ (info2.sdkVersion, "VST 3.7.12");
        EXPECT_EQ (info2.classFlags, 0u);
        EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);

        PClassInfoW infoW {};
        ASSERT_EQ (factory3->getClassInfoUnicode (i, &infoW), kResultOk);
        EXPECT_EQ (fromUtf16 (infoW.name), "Shardvale");
        EXPECT_EQ (fromUtf16 (infoW.vendor), "Korvane");
        EXPECT_EQ (fromUtf16 (infoW.version), "1.0.0");
        EXPECT_TRUE (FUID::fromTUID (infoW.cid) == *ids[i]);
    }

    // Index 2 is the third class counted above; only its category is checked.
    PClassInfo2 extra {};
    ASSERT_EQ (factory2->getClassInfo2 (2, &extra), kResultOk);
    EXPECT_STREQ (extra.category, "Plugin Compatibility Class");

    factory3->release();
    factory2->release();
}

TEST_F (BundleFactory, CreatesTheAudioComponentByClassId)
{
    void* obj = nullptr;
    // Asks for IPluginBase on the component's class; the test holds the one reference and releases
    // it.
    ASSERT_EQ (factory->createInstance (componentId.toTUID(), IPluginBase::iid.toTUID(), &obj), kResultOk);
    ASSERT_NE (obj, nullptr);
    static_cast<IPluginBase*> (obj)->release();
}

TEST_F (BundleFactory, EachCallReturnsAFreshFactory)
{
    using FactoryFn = IPluginFactory* (PLUGIN_API*) ();
    // A second call must hand out a distinct factory; this one is released here, while the
    // fixture's own is released in TearDown.
    auto getFactory = reinterpret_cast<FactoryFn> (dlsym (handle, "GetPluginFactory"));
    IPluginFactory* second = getFactory();
    EXPECT_NE (second, factory);
    second->release();
}
