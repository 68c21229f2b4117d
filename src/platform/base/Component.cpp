#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_ != nullptr)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Owned components are destroyed last first; each one unlinks itself from this list.
    while (!components_.empty())
        delete components_.back();
    if (owner_ != nullptr)
        std::erase(owner_->components_, this);
}
