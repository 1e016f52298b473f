/*
 * Lists the fields that render components declare through their Fields methods, and checks that no
 * name comes twice and that exactly the drawable ones declare both sorting fields. NameCollector
 * is the visitor handed to Fields; it calls itself for nested records and list elements and builds
 * dotted names from them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace {

// Collects declared field names, descending into nested records as the loader would.
struct NameCollector {
  std::string prefix;
  std::vector<std::string> names;

  template <class T>
  void operator()(std::string_view name, T& value, eng::FieldInfo = {}) {
    names.push_back(prefix + std::string(name));
    if constexpr (requires(NameCollector & v) { value.Fields(v); }) {
      // The longer prefix gives nested names their full path, so equal names in different records
      // do not clash.
      NameCollector inner{prefix + std::string(name) + ".", {}};
      value.Fields(inner);
      names.insert(names.end(), inner.names.begin(), inner.names.end());
    } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
      // A default element stands for the list's contents, so its fields are found even though the
      // list is empty. Strings are excluded above because they too have a value_type and would be
      // listed by character.
      typename T::value_type element{};
      (*this)(std::string(name) + "[]", element);
    }
  }
};

template <class C>
std::vector<std::string> Names() {
  C component;
  NameCollector v;
  component.Fields(v);
  return v.names;
}

TEST(RenderFields, EveryComponentDeclaresEachFieldOnceWithItsSorting) {
  struct Case {
    const char* component;
    std::vector<std::string> names;
    bool drawable;
  } cases[] = {
      {"Camera", Names<eng::Camera>(), false},
      {"SpriteRenderer", Names<eng::SpriteRenderer>(), true},
      {"LineRenderer", Names<eng::LineRenderer>(), true},
      {"ParticleEmitter", Names<eng::ParticleEmitter>(), true},
      {"TextLabel", Names<eng::TextLabel>(), true},
      {"Animator", Names<eng::Animator>(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    std::set<std::string> unique(c.names.begin(), c.names.end());
    EXPECT_EQ(unique.size(), c.names.size());
    // Only top-level names match here, since a nested one would carry its prefix.
    EXPECT_EQ(unique.count("sortingLayer") + unique.count("sortingOrder"), c.drawable ? 2u : 0u);
  }
  std::vector<std::string> animator = Names<eng::Animator>();
  // This name passes through two lists and their records, which shows that the collector really
  // descends.
  EXPECT_NE(std::find(animator.begin(), animator.end(), "clips[].color[].time"), animator.end());
}

}  // namespace
