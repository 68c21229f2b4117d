#pragma once

#include <string>
#include <vector>

// The non-visual component base: a component may have an owner, which destroys it together with
// itself. A component destroyed earlier by its own holder leaves its owner's list first.
class TComponent
{
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
};
