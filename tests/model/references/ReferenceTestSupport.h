/*
 * Test types for the reference attribute templates. There are three reference classes over
 * TestModel, one model outside the TestModel tree, a container model with an "Excluded From Atlas"
 * boolean plus a subclass of it, and TestSprite, which binds to TestContainer. Each model class
 * repeats the same pattern: className, typeId returning staticTypeId, isKindOf checking its own id
 * and then deferring to its base, clone through cloneModel and make through makeModel.
 */
#pragma once

#include <memory>
#include <string>

#include "model/ModelTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/references/QVBaseAttributeModelConsumer.h"
#include "model/references/QVBaseAttributeSprite.h"

// Members of the reference templates over the test models.
class TestReference : public QVAttributeClass<TestReference, QVBaseAttributeModel<TestModel>, "TestReference"> { using QVAttributeClass::QVAttributeClass; };
// Differs from TestReference only in the QVReferenceCopy::Clone copy policy passed to the
// template.
class CloningReference : public QVAttributeClass<CloningReference, QVBaseAttributeModel<TestModel, QVReferenceCopy::Clone>, "CloningReference"> { using QVAttributeClass::QVAttributeClass; };
// Uses the consumer variant of the reference template over the same TestModel.
class WatchingReference : public QVAttributeClass<WatchingReference, QVBaseAttributeModelConsumer<TestModel>, "WatchingReference"> { using QVAttributeClass::QVAttributeClass; };

// A model class outside the TestModel tree.
class UnrelatedModel : public QVModel {
public:
    explicit UnrelatedModel(const std::string& name = "Unrelated") : QVModel(name) {}
    UnrelatedModel(const UnrelatedModel& source) : QVModel(source) {}
    const char* className() const override { return "UnrelatedModel"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    // Defers only to QVModel, so this model is never a kind of TestModel or TestContainer.
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<UnrelatedModel>(cloneChildren, registerCopy);
    }
    static QVTypeId staticTypeId() { return qvTypeIdOf<UnrelatedModel>(); }
    static std::shared_ptr<UnrelatedModel> make() { return makeModel<UnrelatedModel>(); }
};

// A sprite container with its "Excluded From Atlas" flag, and a subclass of it.
class TestContainer : public QVModel {
public:
    // The flag attribute is created with this model as its owner, and excluded_ caches it for the
    // accessors.
    explicit TestContainer(const std::string& name = "Container")
        : QVModel(name), excluded_(new QVAttributeBool("Excluded From Atlas", this)) {}
    // The copy creates no new attribute. It looks the flag up by name on itself, so excluded_
    // points at this copy's attribute and not at the source's.
    TestContainer(const TestContainer& source)
        : QVModel(source), excluded_(attributeAs<QVAttributeBool>("Excluded From Atlas")) {}
    const char* className() const override { return "TestContainer"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<TestContainer>(cloneChildren, registerCopy);
    }
    static QVTypeId staticTypeId() { return qvTypeIdOf<TestContainer>(); }
    static std::shared_ptr<TestContainer> make() { return makeModel<TestContainer>(); }

    // Both accessors go straight through the cached attribute, so excluded_ must be set by
    // whichever constructor ran.
    bool getExcludedFromAtlas() const { return excluded_->value(); }
    void setExcludedFromAtlas(bool excluded) { excluded_->setValue(excluded); }

private:
    QVAttributeBool* excluded_;
};

// Because its isKindOf also defers to TestContainer, it counts as a kind of TestContainer. The
// sprite test relies on this to show that binding checks for the exact class rather than kind.
class SubContainer : public TestContainer {
public:
    // Gives the subclass the name "Sub" rather than the default "Container".
    SubContainer() : TestContainer("Sub") {}
    SubContainer(const SubContainer& source) : TestContainer(source) {}
    const char* className() const override { return "SubContainer"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || TestContainer::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<SubContainer>(cloneChildren, registerCopy);
    }
    static QVTypeId staticTypeId() { return qvTypeIdOf<SubContainer>(); }
    static std::shared_ptr<SubContainer> make() { return makeModel<SubContainer>(); }
};

class TestSprite : public QVAttributeClass<TestSprite, QVBaseAttributeSprite<TestContainer>, "TestSprite"> { using QVAttributeClass::QVAttributeClass; };
