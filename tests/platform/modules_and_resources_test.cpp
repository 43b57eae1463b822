/*
 * Exercises the platform's module layer, with the test program acting as a module. The fixture
 * attaches a resource table and an entry routine to it, then the tests look up the module's handle
 * and file name and find, load, lock and size its resources. Faults set through the control
 * interface can hide a resource or replace its bytes, and platform_reset undoes them. The fixture
 * detaches and resets after each test. A last test loads a real shared library with dlopen and
 * checks that the loader glue attaches it, serves its resources, detaches it on unload and reports
 * both steps to an observer.
 */
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "tests/platform/event_recorder.h"

namespace {

// Separate arrays, so a locked resource can be told apart by its address alone. In the table
// below, two entries are named STOP and differ only in type, and the bitmap is named by number
// (0x1000) and type PLATFORM_RT_BITMAP, with null strings.
const unsigned char stop_bytes[] = {1, 2, 3, 4, 5, 6};
const unsigned char data_bytes[] = {7, 8};
const unsigned char bitmap_bytes[] = {9, 9, 9};

// The test program is the module: its load base is its handle.
const PlatformResourceEntry resources[] = {
    {"WAV", 0, "STOP", 0, stop_bytes, sizeof stop_bytes},
    {"DATA", 0, "Other", 0, data_bytes, sizeof data_bytes},
    {nullptr, PLATFORM_RT_BITMAP, nullptr, 0x1000, bitmap_bytes, sizeof bitmap_bytes},
    {"DATA", 0, "STOP", 0, data_bytes, sizeof data_bytes},
};

struct EntryCall {
    void* instance;
    uint32_t reason;
};
// Global because record_entry is a plain function pointer with no context; SetUp clears it before
// each attach.
std::vector<EntryCall> entry_calls;

int32_t TESSEL_CALL record_entry(void* instance, uint32_t reason, void* /*reserved*/) {
    entry_calls.push_back({instance, reason});
    // A nonzero result from the entry routine; the tests never give any other value.
    return 1;
}

std::string own_path() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length. A failure
    // gives an empty path, which the file-name test rejects.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::string base_name(const std::string& path) {
    // With no slash, rfind returns npos, and npos + 1 wraps to 0, so the whole string is returned.
    return path.substr(path.rfind('/') + 1);
}

class AttachedProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        entry_calls.clear();
        platform_reset();
        // The table's address places the module in memory, and the table itself is what lookups
        // search. Exactly one entry call, the attach, must happen here, and the handle that call
        // received is kept for the tests.
        platform_module_attach(resources, resources, std::size(resources), record_entry);
        ASSERT_EQ(entry_calls.size(), 1u);
        handle = entry_calls[0].instance;
    }
    void TearDown() override {
        platform_module_detach(resources);
        platform_reset();
    }
    void* handle = nullptr;
};

TEST_F(AttachedProgram, EntryGetsTheLoadBaseAsHandleOnAttachAndDetach) {
    Dl_info info{};
    ASSERT_NE(dladdr(resources, &info), 0);
    // dladdr reports the load base of the object that contains resources; the handle must be that
    // base.
    EXPECT_EQ(handle, info.dli_fbase);
    EXPECT_EQ(entry_calls[0].reason, MODULE_PROCESS_ATTACH);

    // Detaching here, before TearDown detaches again, lets the test see the detach call and what
    // remains afterwards.
    platform_module_detach(resources);
    ASSERT_EQ(entry_calls.size(), 2u);
    EXPECT_EQ(entry_calls[1].instance, handle);
    EXPECT_EQ(entry_calls[1].reason, MODULE_PROCESS_DETACH);
    // Gone: neither its name nor its resources are found any more.
    char name[PATH_MAX];
    // After detach the handle is unknown: the name lookup writes nothing and returns 0, and
    // resource lookups fail.
    EXPECT_EQ(platform_module_file_name(handle, name, sizeof name), 0u);
    EXPECT_EQ(platform_module_handle(own_path().c_str()), nullptr);
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), nullptr);
}

TEST_F(AttachedProgram, FileNameIsTheFullPathCutLikeGetModuleFileName) {
    const std::string path = own_path();
    ASSERT_FALSE(path.empty());
    const auto length = static_cast<uint32_t>(path.size());
    struct Case {
        uint32_t size;
        uint32_t expected_chars;
    };
    // The cases follow GetModuleFileName's cutting. A size above the length gives the whole path;
    // a size equal to the length gives length - 1 characters plus the zero; size 5 gives 4
    // characters; size 1 gives only the zero.
    const Case cases[] = {
        {length + 10, length}, {length + 1, length}, {length, length - 1}, {5, 4}, {1, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE("size " + std::to_string(row.size));
        // The 8 extra 'Z' bytes make out[size] the first byte past the size given, so a write past
        // it can be caught.
        std::vector<char> out(row.size + 8, 'Z');
        EXPECT_EQ(platform_module_file_name(handle, out.data(), row.size), row.expected_chars);
        EXPECT_EQ(std::string(out.data()), path.substr(0, row.expected_chars));
        EXPECT_EQ(out[row.size], 'Z') << "wrote past the size given";
    }
    char untouched = 'Z';
    // Size 0 returns 0 and leaves the byte untouched; not even a terminator is written.
    EXPECT_EQ(platform_module_file_name(handle, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'Z');
    char out[16];
    // An unknown handle returns 0 and still writes an empty string.
    EXPECT_EQ(platform_module_file_name(reinterpret_cast<void*>(0x1234), out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
}

TEST_F(AttachedProgram, HandleIsFoundByFullPathOrBaseNameInAnyCase) {
    const std::string path = own_path();
    std::string upper = base_name(path);
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // The full path, the bare file name and an upper-cased file name all find the same handle.
    EXPECT_EQ(platform_module_handle(path.c_str()), handle);
    EXPECT_EQ(platform_module_handle(base_name(path).c_str()), handle);
    EXPECT_EQ(platform_module_handle(upper.c_str()), handle);
    EXPECT_EQ(platform_module_handle("no_such_module.so"), nullptr);
    EXPECT_EQ(platform_module_handle("/no/such/path"), nullptr);
    // An empty name and a null name both find nothing.
    EXPECT_EQ(platform_module_handle(""), nullptr);
    EXPECT_EQ(platform_module_handle(nullptr), nullptr);
}

TEST_F(AttachedProgram, ResourcesAreFoundByStringOrNumericNameAndType) {
    struct Case {
        const char* name;
        const char* type;
        const PlatformResourceEntry* expected;
    };
    // Names and types match without regard to case. "#4096" is the decimal form of the numeric
    // name 0x1000, and "#2" matches the bitmap's numeric type. A number without '#' is an ordinary
    // string name, so "4096" finds nothing. A number given for a type that was declared as a
    // string finds nothing either.
    const Case cases[] = {
        {"STOP", "WAV", &resources[0]},
        {"stop", "wav", &resources[0]},
        {"Stop", "Wav", &resources[0]},
        {"STOP", "DATA", &resources[3]},
        {"OTHER", "data", &resources[1]},
        {platform_int_resource(0x1000), platform_int_resource(PLATFORM_RT_BITMAP), &resources[2]},
        {"#4096", "#2", &resources[2]},
        {"#4096", platform_int_resource(PLATFORM_RT_BITMAP), &resources[2]},
        {"STOPS", "WAV", nullptr},
        {"STO", "WAV", nullptr},
        {"STOP", "BITMAP", nullptr},
        {platform_int_resource(0x1001), platform_int_resource(PLATFORM_RT_BITMAP), nullptr},
        {platform_int_resource(0x1000), "WAV", nullptr},
        {"4096", platform_int_resource(PLATFORM_RT_BITMAP), nullptr},
        {"#70000", platform_int_resource(PLATFORM_RT_BITMAP), nullptr},
        {nullptr, "WAV", nullptr},
        {"STOP", nullptr, nullptr},
    };
    for (const auto& row : cases) {
        // The row index comes from the row's place in the array, so a failure names the row that
        // broke.
        SCOPED_TRACE(testing::Message() << "row " << (&row - cases));
        EXPECT_EQ(platform_find_resource(handle, row.name, row.type), row.expected);
    }
    EXPECT_EQ(platform_find_resource(nullptr, "STOP", "WAV"), nullptr);
    // An unknown handle and a null handle both find nothing.
    EXPECT_EQ(platform_find_resource(reinterpret_cast<void*>(0x1234), "STOP", "WAV"), nullptr);
}

TEST_F(AttachedProgram, LoadLockAndSizeGiveTheResourceBytes) {
    PlatformResource found = platform_find_resource(handle, "STOP", "WAV");
    ASSERT_NE(found, nullptr);
    PlatformResourceData loaded = platform_load_resource(handle, found);
    ASSERT_NE(loaded, nullptr);
    // Lock gives back the entry's own byte array; the address matches stop_bytes itself.
    EXPECT_EQ(platform_lock_resource(loaded), stop_bytes);
    EXPECT_EQ(platform_resource_size(handle, found), sizeof stop_bytes);

    // Only the module's own table counts.
    const PlatformResourceEntry foreign{"WAV", 0, "STOP", 0, stop_bytes, sizeof stop_bytes};
    // An entry with identical contents is still refused, because it does not belong to the
    // attached module's table.
    EXPECT_EQ(platform_load_resource(handle, const_cast<PlatformResourceEntry*>(&foreign)),
              nullptr);
    EXPECT_EQ(platform_lock_resource(const_cast<PlatformResourceEntry*>(&foreign)), nullptr);
    EXPECT_EQ(platform_resource_size(handle, const_cast<PlatformResourceEntry*>(&foreign)), 0u);
    EXPECT_EQ(platform_load_resource(nullptr, found), nullptr);
    // A null handle or a null resource data yields null.
    EXPECT_EQ(platform_lock_resource(nullptr), nullptr);
}

TEST_F(AttachedProgram, MissingResourceFaultHidesOnlyThatWav) {
    // The fault hides only the WAV of that name, matched without regard to case. The DATA entry
    // with the same name is still found.
    platform_fault_missing_resource("Stop");
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), nullptr);
    EXPECT_EQ(platform_find_resource(handle, "stop", "wav"), nullptr);
    EXPECT_EQ(platform_find_resource(handle, "STOP", "DATA"), &resources[3]);
    EXPECT_EQ(platform_find_resource(handle, "OTHER", "DATA"), &resources[1]);

    // A null name lifts the fault, and so does platform_reset.
    platform_fault_missing_resource(nullptr);
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), &resources[0]);

    platform_fault_missing_resource("STOP");
    platform_reset();
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), &resources[0]);
}

TEST_F(AttachedProgram, ReplacedResourceHoldsACopyOfTheBytesGiven) {
    unsigned char given[] = {'R', 'I', 'F', 'F', 0};
    // A null module name applies the fault to any module. The bytes are copied, so changing given
    // afterwards leaves RIFF in place.
    platform_fault_resource(nullptr, "stop", given, sizeof given);
    given[0] = 'X'; // the platform kept a copy
    PlatformResource found = platform_find_resource(handle, "STOP", "WAV");
    ASSERT_NE(found, nullptr);
    // The replacement is an entry other than the table's, yet load, lock and size accept it.
    EXPECT_NE(found, &resources[0]);
    const auto* bytes = static_cast<const unsigned char*>(
        platform_lock_resource(platform_load_resource(handle, found)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 5), 0);
    EXPECT_EQ(platform_resource_size(handle, found), sizeof given);
    EXPECT_EQ(platform_find_resource(handle, "STOP", "DATA"), &resources[3]);

    // The latest fault holds: missing again, then an empty image.
    platform_fault_resource(nullptr, "STOP", nullptr, 0);
    // Null bytes make the WAV missing. A non-null pointer with size 0 instead gives an empty image
    // that is found, locks to a non-null pointer and has size 0.
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), nullptr);
    platform_fault_resource(nullptr, "STOP", given, 0);
    found = platform_find_resource(handle, "STOP", "WAV");
    ASSERT_NE(found, nullptr);
    EXPECT_NE(platform_lock_resource(platform_load_resource(handle, found)), nullptr);
    EXPECT_EQ(platform_resource_size(handle, found), 0u);

    platform_reset();
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), &resources[0]);
}

TEST_F(AttachedProgram, FaultOnOneModuleNamesItByItsFileWithoutExtension) {
    std::string own = base_name(own_path());
    // Without a dot, rfind returns npos, and substr up to npos keeps the whole name.
    const std::string stem = own.substr(0, own.rfind('.')); // the test program has none
    const unsigned char given[] = {1};
    // A fault naming another module leaves this one's resources as they were; only the module's
    // own stem selects it.
    platform_fault_resource("some_other_module", "STOP", nullptr, 0);
    EXPECT_EQ(platform_find_resource(handle, "STOP", "WAV"), &resources[0]);
    platform_fault_resource(stem.c_str(), "STOP", given, sizeof given);
    PlatformResource found = platform_find_resource(handle, "STOP", "WAV");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(platform_resource_size(handle, found), 1u);
}

// A real module loaded and unloaded: the loader glue attaches and detaches it.
TEST(LoadedModule, GlueAttachesOnLoadAndDetachesOnUnload) {
    platform_reset();
    EventRecorder recorder;
    char resolved[PATH_MAX];
    // realpath resolves the library path to the canonical absolute form, which is the path the
    // file-name lookup must return.
    ASSERT_NE(realpath(TEST_MODULE_PATH, resolved), nullptr);
    const std::string path = resolved;

    // dlopen runs the library's loader glue, which attaches it to the platform; from then on it
    // can be found by name.
    void* library = dlopen(TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    void* handle = platform_module_handle("platform_test_module.so");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(platform_module_handle(path.c_str()), handle);
    EXPECT_EQ(platform_module_handle("Platform_Test_Module.SO"), handle);
    // A bare name stands for the library's usual extension.
    EXPECT_EQ(platform_module_handle("platform_test_module"), handle);
    // Only the library's own extension may be left out: ".dll" finds nothing, and neither does a
    // prefix of the name.
    EXPECT_EQ(platform_module_handle("platform_test_module.dll"), nullptr);
    EXPECT_EQ(platform_module_handle("platform_test"), nullptr);

    char name[PATH_MAX];
    EXPECT_EQ(platform_module_file_name(handle, name, sizeof name), path.size());
    EXPECT_EQ(std::string(name), path);

    // Resource lookup here matches lower-case names as well; the library declares the five bytes
    // "hello".
    PlatformResource found = platform_find_resource(handle, "greeting", "data");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(platform_resource_size(handle, found), 5u);
    const auto* bytes =
        static_cast<const char*>(platform_lock_resource(platform_load_resource(handle, found)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 5), "hello");

    ASSERT_EQ(dlclose(library), 0);
    // After dlclose the glue has detached the library, so its name no longer finds a handle.
    EXPECT_EQ(platform_module_handle("platform_test_module.so"), nullptr);

    // Exactly two observer events: "attach" then "detach", each owned by the library's handle.
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].text, "attach");
    EXPECT_EQ(recorder.events[0].owner, handle);
    EXPECT_EQ(recorder.events[1].text, "detach");
    EXPECT_EQ(recorder.events[1].owner, handle);
}

} // namespace
