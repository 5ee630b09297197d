#pragma once
// Declaring the published properties of a class, in one public static function of the class:
//
//   static void Publish(TPropertyBuilder<TFoo>& p) {
//       p.Bool("QelFlat", &TFoo::QelFlat, &TFoo::SetQELFlat, false)
//           .Enum("QelAlignment", &TFoo::QelAlignment, &TFoo::SetQelAlignment,
//                 AlignmentNames, taLeftJustify)
//           .Object("Font", &TFoo::Font, &TFoo::SetFont)
//           .Stored(&TFoo::IsFontStored)
//           .Event("OnChange", &TFoo::OnChange, &TFoo::SetOnChange);
//   }
//
// Readers are member functions (or data members) of the class; writers are member functions
// taking the value, or nullptr for a read-only property. A last argument gives the default.
// Stored(...) applies to the property declared just before it. Before("Name") places the new
// properties declared after it before the inherited property Name, in declared order, for a
// class whose own properties stand among those it inherits.

#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/PropList.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

// The type a reader G gives for an instance of T.
template <class T, class G> using TPropValue = std::remove_cvref_t<std::invoke_result_t<G, T&>>;

template <class T> class TPropertyBuilder {
public:
    explicit TPropertyBuilder(TPropList& List) : list_(List) {}

    template <class G, class S>
    TPropertyBuilder& Int(std::string Name, G Get, S Set,
                          std::optional<long long> Default = std::nullopt) {
        using V = TPropValue<T, G>;
        static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "Int needs an integer");
        AddOrdinal(
            std::move(Name), TPropertyKind::Integer, Get, Set,
            [](V value) { return static_cast<long long>(value); },
            [](long long value) {
                if (!std::in_range<V>(value))
                    TPropInfo::InvalidValue();
                return static_cast<V>(value);
            });
        // An unsigned 64-bit type holds more than an ordinal can carry.
        last_->SetIntegerRange(static_cast<long long>(std::numeric_limits<V>::min()),
                               std::in_range<long long>(std::numeric_limits<V>::max())
                                   ? static_cast<long long>(std::numeric_limits<V>::max())
                                   : std::numeric_limits<long long>::max());
        if (Default)
            last_->SetDefault(Variant(static_cast<std::int64_t>(*Default)));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Bool(std::string Name, G Get, S Set,
                           std::optional<bool> Default = std::nullopt) {
        AddOrdinal(
            std::move(Name), TPropertyKind::Boolean, Get, Set,
            [](bool value) { return value ? 1LL : 0LL; },
            [](long long value) {
                if (value != 0 && value != 1)
                    TPropInfo::InvalidValue();
                return value == 1;
            });
        if (Default)
            last_->SetDefault(Variant(*Default));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Char(std::string Name, G Get, S Set,
                           std::optional<char> Default = std::nullopt) {
        AddOrdinal(
            std::move(Name), TPropertyKind::Char, Get, Set,
            [](char value) { return static_cast<long long>(static_cast<unsigned char>(value)); },
            [](long long value) {
                if (value < 0 || value > 255)
                    TPropInfo::InvalidValue();
                return static_cast<char>(value);
            });
        if (Default)
            last_->SetDefault(Variant(std::int64_t{static_cast<unsigned char>(*Default)}));
        return *this;
    }

    // Names gives the value names by ordinal ("taLeftJustify", "taRightJustify", ...).
    template <class G, class S>
    TPropertyBuilder& Enum(std::string Name, G Get, S Set, std::vector<std::string> Names,
                           std::optional<TPropValue<T, G>> Default = std::nullopt) {
        using V = TPropValue<T, G>;
        const long long count = static_cast<long long>(Names.size());
        AddOrdinal(
            std::move(Name), TPropertyKind::Enumeration, Get, Set,
            [](V value) { return static_cast<long long>(value); },
            [count](long long value) {
                if (value < 0 || value >= count)
                    TPropInfo::InvalidValue();
                return static_cast<V>(value);
            });
        last_->SetValueNames(std::move(Names));
        if (Default)
            last_->SetDefault(Variant(static_cast<std::int64_t>(*Default)));
        return *this;
    }

    // A TSet property; Names gives the element names by their enumeration value.
    template <class G, class S>
    TPropertyBuilder& Set(std::string Name, G Get, S Set, std::vector<std::string> Names) {
        using V = TPropValue<T, G>;
        const std::uint32_t mask =
            Names.size() >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << Names.size()) - 1;
        AddOrdinal(
            std::move(Name), TPropertyKind::Set, Get, Set,
            [](V value) { return static_cast<long long>(value.Bits()); },
            [mask](long long value) {
                if (value < 0 || (static_cast<unsigned long long>(value) & ~mask) != 0)
                    TPropInfo::InvalidValue();
                return V::FromBits(static_cast<std::uint32_t>(value));
            });
        last_->SetValueNames(std::move(Names));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Set(std::string Name, G Get, S Set, std::vector<std::string> Names,
                          TPropValue<T, G> Default) {
        this->Set(std::move(Name), Get, Set, std::move(Names));
        last_->SetDefault(Variant(static_cast<std::int64_t>(Default.Bits())));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Str(std::string Name, G Get, S Set,
                          std::optional<std::string> Default = std::nullopt) {
        TPropInfo::TStringAccess access;
        const std::string name = Name;
        access.Get = [Get, name](const TObject& instance) {
            return std::string(std::invoke(Get, Self(instance, name)));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            access.Set = [Set, name](TObject& instance, const std::string& value) {
                std::invoke(Set, Self(instance, name), value);
            };
        }
        Add(std::move(Name), TPropertyKind::String, std::move(access));
        if (Default)
            last_->SetDefault(Variant(std::move(*Default)));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Float(std::string Name, G Get, S Set,
                            std::optional<double> Default = std::nullopt) {
        using V = TPropValue<T, G>;
        TPropInfo::TFloatAccess access;
        const std::string name = Name;
        access.Get = [Get, name](const TObject& instance) {
            return static_cast<double>(std::invoke(Get, Self(instance, name)));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            access.Set = [Set, name](TObject& instance, double value) {
                std::invoke(Set, Self(instance, name), static_cast<V>(value));
            };
        }
        Add(std::move(Name), TPropertyKind::Float, std::move(access));
        if (Default)
            last_->SetDefault(Variant(*Default));
        return *this;
    }

    // An owned persistent sub-object; the reader returns a pointer to it. The writer, if any,
    // is given an object of the reader's class (or nullptr).
    template <class G, class S = std::nullptr_t>
    TPropertyBuilder& Object(std::string Name, G Get, S Set = nullptr) {
        using X = std::remove_pointer_t<TPropValue<T, G>>;
        TPropInfo::TObjectAccess access;
        const std::string name = Name;
        access.Get = [Get, name](const TObject& instance) -> TPersistent* {
            return std::invoke(Get, Self(instance, name));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            access.Set = [Set, name](TObject& instance, TPersistent* value) {
                X* typed = dynamic_cast<X*>(value);
                if (value != nullptr && typed == nullptr)
                    TPropInfo::InvalidValue();
                std::invoke(Set, Self(instance, name), typed);
            };
        }
        Add(std::move(Name), TPropertyKind::Class, std::move(access));
        last_->SetPropertyClass(&X::ClassInfo);
        return *this;
    }

    // A reference to another component, of the reader's class.
    template <class G, class S> TPropertyBuilder& Component(std::string Name, G Get, S Set) {
        using X = std::remove_pointer_t<TPropValue<T, G>>;
        TPropInfo::TComponentAccess access;
        const std::string name = Name;
        access.Get = [Get, name](const TObject& instance) -> TComponent* {
            return std::invoke(Get, Self(instance, name));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            access.Set = [Set, name](TObject& instance, TComponent* value) {
                X* typed = dynamic_cast<X*>(value);
                if (value != nullptr && typed == nullptr)
                    TPropInfo::InvalidValue();
                std::invoke(Set, Self(instance, name), typed);
            };
        }
        Add(std::move(Name), TPropertyKind::Component, std::move(access));
        last_->SetPropertyClass(&X::ClassInfo);
        return *this;
    }

    // An event slot (a std::function): a data member, or a reader with its writer.
    template <class G, class S = std::nullptr_t>
    TPropertyBuilder& Event(std::string Name, G Get, S Set = nullptr) {
        using F = TPropValue<T, G>;
        static_assert(!std::is_null_pointer_v<S> || std::is_member_object_pointer_v<G>,
                      "an event read through a function needs a writer");
        TPropInfo::TEventAccess access;
        const std::string name = Name;
        access.Get = [Get, name](const TObject& instance) {
            const F& slot = std::invoke(Get, Self(instance, name));
            return slot ? std::any(slot) : std::any();
        };
        // Captures by copy what the chosen branch uses: the reader or the writer.
        access.Set = [=](TObject& instance, const std::any& handler) {
            F slot;
            if (handler.has_value()) {
                const F* typed = std::any_cast<F>(&handler);
                if (typed == nullptr)
                    throw EPropertyError("The handler for " + name + " has the wrong type");
                slot = *typed;
            }
            if constexpr (std::is_null_pointer_v<S>)
                Self(instance, name).*Get = std::move(slot);
            else
                std::invoke(Set, Self(instance, name), std::move(slot));
        };
        Add(std::move(Name), TPropertyKind::Event, std::move(access));
        return *this;
    }

    // The properties declared from now on that the class does not inherit go before the
    // inherited property Name instead of at the end.
    TPropertyBuilder& Before(std::string_view Name) {
        insertAt_ = list_.IndexOf(Name);
        if (insertAt_ < 0)
            throw EPropertyError("No property " + std::string(Name) + " to declare others before");
        return *this;
    }

    // The stored rule of the property declared last: always (true), never (false), or a
    // predicate of the instance.
    TPropertyBuilder& Stored(bool Always) {
        if (Always)
            Last().SetStored({});
        else
            Last().SetStored([](const TObject&) { return false; });
        return *this;
    }

    template <class P> TPropertyBuilder& Stored(P Predicate) {
        const std::string name = Last().Name();
        Last().SetStored([Predicate, name](const TObject& instance) {
            return static_cast<bool>(std::invoke(Predicate, Self(instance, name)));
        });
        return *this;
    }

private:
    // Readers and writers meet the instance as T; the cast is checked, since a table may be
    // used with an object of another class.
    static T& Self(const TObject& Instance, const std::string& Name) {
        const T* self = dynamic_cast<const T*>(&Instance);
        if (self == nullptr)
            TPropInfo::WrongInstance(Instance, Name);
        return const_cast<T&>(*self);
    }

    template <class G, class S, class ToOrd, class FromOrd>
    void AddOrdinal(std::string Name, TPropertyKind Kind, G Get, S Set, ToOrd ToOrdinal,
                    FromOrd FromOrdinal) {
        TPropInfo::TOrdinalAccess access;
        const std::string name = Name;
        access.Get = [Get, name, ToOrdinal](const TObject& instance) {
            return ToOrdinal(std::invoke(Get, Self(instance, name)));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            access.Set = [Set, name, FromOrdinal](TObject& instance, long long value) {
                std::invoke(Set, Self(instance, name), FromOrdinal(value));
            };
        }
        Add(std::move(Name), Kind, std::move(access));
    }

    void Add(std::string Name, TPropertyKind Kind, TPropInfo::TAccess Access) {
        last_ =
            std::make_shared<TPropInfo>(std::move(Name), Kind, &T::ClassInfo, std::move(Access));
        if (insertAt_ >= 0 && list_.IndexOf(last_->Name()) < 0)
            list_.Insert(insertAt_++, last_);
        else
            list_.Put(last_);
    }

    TPropInfo& Last() {
        if (!last_)
            throw EPropertyError("Stored must follow the property it applies to");
        return *last_;
    }

    TPropList& list_;
    std::shared_ptr<TPropInfo> last_;
    int insertAt_ = -1; // where Before places new properties, -1 for the end
};

// The table of T, a direct descendant of Parent (void for TObject): the parent's table, then
// what T::Publish declares. Built once, at first use. Hidden, so that a package module keeps
// copies of its own: a table shared with the host but first built by a module would be destroyed
// when that module is unloaded, under the host's feet.
template <class T, class Parent>
[[gnu::visibility("hidden")]] const TPropList& PublishedProperties() {
    static const TPropList list = [] {
        TPropList props;
        if constexpr (!std::is_void_v<Parent>)
            props = Parent::ClassInfo.Properties();
        if constexpr (requires(TPropertyBuilder<T> & builder) { T::Publish(builder); }) {
            TPropertyBuilder<T> builder(props);
            T::Publish(builder);
        }
        return props;
    }();
    return list;
}

} // namespace fw
