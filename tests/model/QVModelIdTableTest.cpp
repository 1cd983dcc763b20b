/*
 * Checks the id-to-model table under several id patterns: each pattern registers 700 models,
 * erases a chosen set, then looks every id up, compares size() and walks what is left with
 * forEach(). The remaining cases pin three rules. A taken id keeps the model it was first given.
 * clear() drops every model but keeps the capacity. clear() releases models in ascending id order,
 * whatever order they were added in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "ModelTestSupport.h"
#include "model/QVModelIdTable.h"

namespace {

// A named rule for turning a model's index into the id it is registered under, so one test body
// runs over every pattern.
struct IdPattern {
    const char* name;
    // Must give distinct ids for indices 0 to 699, or tryEmplace would refuse a repeat; the
    // "scattered" rule stays distinct because wrapping multiplication by an odd constant is
    // one-to-one modulo 2^32.
    std::function<std::uint32_t(std::uint32_t)> idAt;
};

// Ids as games number them, and ids that share their low bits or sit at the
// ends of the range, which a table that masks ids would pile up.
const IdPattern kPatterns[] = {
    {"consecutive", [](std::uint32_t i) { return i + 1; }},
    {"from zero", [](std::uint32_t i) { return i; }},
    {"multiples of 4096", [](std::uint32_t i) { return (i + 1) << 12; }},
    {"high bits only", [](std::uint32_t i) { return 0xFFFFFFFFu - (i << 20); }},
    {"scattered", [](std::uint32_t i) { return i * 2654435761u + 7; }},
};

// Names model i as "m" followed by i, e.g. "m12"; the table tests compare stored pointers, so the
// name only tells models apart.
std::shared_ptr<QVModel> modelNumbered(std::uint32_t i) { return TestModel::make("m" + std::to_string(i)); }

}  // namespace

// Half the models leave, every other one and then a run; look-ups after each
// step find exactly those still registered.
TEST(ModelIdTable, FindsExactlyTheRegisteredModelsAfterAddingAndErasing) {
    constexpr std::uint32_t kCount = 700;
    for (const IdPattern& pattern : kPatterns) {
        SCOPED_TRACE(pattern.name);
        QVModelIdTable table;
        std::vector<std::shared_ptr<QVModel>> models;
        for (std::uint32_t i = 0; i < kCount; ++i) {
            models.push_back(modelNumbered(i));
            // Every id here is new to the table, so a false return means the pattern repeated an
            // id or the table refused a fresh one.
            ASSERT_TRUE(table.tryEmplace(pattern.idAt(i), models.back()));
        }
        std::set<std::uint32_t> erased;
        for (std::uint32_t i = 0; i < kCount; i += 2) erased.insert(i);
        // Evens below 700 give 350 indices; 301 to 399 adds only its 50 odd ones, so 400 are
        // erased and 300 remain.
        for (std::uint32_t i = 301; i < 400; ++i) erased.insert(i);
        for (std::uint32_t i : erased) EXPECT_TRUE(table.erase(pattern.idAt(i)));
        // Index 0 was erased above, so erasing its id a second time must report that nothing was
        // there.
        EXPECT_FALSE(table.erase(pattern.idAt(0)));
        // With the numbers above: 700 - 400 = 300.
        EXPECT_EQ(table.size(), kCount - erased.size());
        for (std::uint32_t i = 0; i < kCount; ++i) {
            // find() hands back a pointer to the stored shared_ptr, or nullptr when the id is
            // absent.
            const std::shared_ptr<QVModel>* found = table.find(pattern.idAt(i));
            if (erased.count(i)) {
                EXPECT_EQ(found, nullptr) << i;
            } else {
                ASSERT_NE(found, nullptr) << i;
                EXPECT_EQ(found->get(), models[i].get()) << i;
            }
        }
        std::size_t visited = 0;
        // forEach must visit only live entries: the count has to match size() and no visited model
        // may be null.
        table.forEach([&](std::uint32_t id, const std::shared_ptr<QVModel>& model) {
            ++visited;
            EXPECT_NE(model, nullptr) << id;
        });
        EXPECT_EQ(visited, table.size());
    }
}

TEST(ModelIdTable, ATakenIdKeepsItsFirstModel) {
    QVModelIdTable table;
    auto first = TestModel::make("first");
    EXPECT_TRUE(table.tryEmplace(5, first));
    // The second tryEmplace on id 5 fails and leaves the first model in place and the size at 1.
    EXPECT_FALSE(table.tryEmplace(5, TestModel::make("second")));
    EXPECT_EQ(table.find(5)->get(), first.get());
    EXPECT_EQ(table.size(), 1u);
}

TEST(ModelIdTable, ClearingReleasesTheModelsAndKeepsTheRoom) {
    QVModelIdTable table;
    std::vector<std::weak_ptr<QVModel>> watched;
    for (std::uint32_t id = 1; id <= 100; ++id) {
        auto model = TestModel::make();
        watched.push_back(model);
        // The local shared_ptr dies at the end of each pass, so after the loop the table holds the
        // only strong reference to each model.
        table.tryEmplace(id, model);
    }
    // The capacity is taken before clear() so the test can show that clearing does not shrink the
    // storage.
    const std::size_t room = table.capacity();
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.capacity(), room);
    EXPECT_EQ(table.find(1), nullptr);
    // Every weak_ptr expiring shows that clear() let go of the models and did not just hide them.
    for (const auto& model : watched) EXPECT_TRUE(model.expired());
}

// In id order, the order a game's models were mostly made in, whatever the
// order of their slots.
TEST(ModelIdTable, ClearingReleasesTheModelsInIdOrder) {
    QVModelIdTable table;
    std::vector<std::uint32_t> released;
    for (std::uint32_t id : {40u, 3u, 977u, 12u, 5000u, 1u, 600u}) {
        // The deleter records the model's id as it is destroyed; id is captured by value, so each
        // model reports its own.
        std::shared_ptr<QVModel> model(new TestModel(), [&released, id](QVModel* gone) {
            released.push_back(id);
            delete gone;
        });
        table.tryEmplace(id, model);
    }
    table.clear();
    // Added as 40, 3, 977, 12, 5000, 1, 600, but freed in ascending order.
    EXPECT_EQ(released, (std::vector<std::uint32_t>{1, 3, 12, 40, 600, 977, 5000}));
}
