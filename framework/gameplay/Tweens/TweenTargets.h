#pragma once
// What the colour and alpha tweens need of their targets. The tweens are templates over the
// target type, so any engine object that offers these operations can be tweened:
//
//   colour target (UI graphic, sprite renderer, material): the main colour,
//       Engine::Color GetColor() const;  void SetColor(const Engine::Color&);
//   renderer: its own material instance, itself a colour target,
//       M* GetMaterial();
//   alpha target (canvas group):
//       float Alpha() const;  void SetAlpha(float);
//
// A type that spells these differently specialises the matching *Access struct below instead.
// Targets must be engine objects, because the running routine holds them through Engine::Ref
// and ends when they are destroyed. The three kinds are kept apart (a type that is a colour
// target is never taken as a renderer or an alpha target), so overloads on them never clash.

#include "platform/core/Color.h"
#include "platform/scene/Object.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace MWGameplay
{

template <class T> struct ColourTargetAccess
{
    static Engine::Color Get(const T& target) requires requires { target.GetColor(); }
    {
        return target.GetColor();
    }
    static void Set(T& target, const Engine::Color& colour) requires requires { target.SetColor(colour); }
    {
        target.SetColor(colour);
    }
};

template <class T> struct MaterialOwnerAccess
{
    static auto* Material(T& owner) requires requires { owner.GetMaterial(); }
    {
        return owner.GetMaterial();
    }
};

template <class T> struct AlphaTargetAccess
{
    static float Get(const T& target) requires requires { target.Alpha(); }
    {
        return target.Alpha();
    }
    static void Set(T& target, float alpha) requires requires { target.SetAlpha(alpha); }
    {
        target.SetAlpha(alpha);
    }
};

template <class T>
concept ColourTarget = std::derived_from<T, Engine::Object> &&
    requires(T& target, const T& constTarget, const Engine::Color& colour)
{
    ColourTargetAccess<T>::Get(constTarget);
    ColourTargetAccess<T>::Set(target, colour);
};

template <class T>
concept RendererTarget = std::derived_from<T, Engine::Object> && !ColourTarget<T> && requires(T & owner)
{
    {
        MaterialOwnerAccess<T>::Material(owner)
        } -> std::convertible_to<const volatile void*>;
    requires ColourTarget<std::remove_pointer_t<decltype(MaterialOwnerAccess<T>::Material(owner))>>;
};

// The material type of a renderer target.
template <RendererTarget T>
using MaterialOf = std::remove_pointer_t<decltype(MaterialOwnerAccess<T>::Material(std::declval<T&>()))>;

template <class T>
concept AlphaTarget = std::derived_from<T, Engine::Object> && !ColourTarget<T> && !RendererTarget<T> &&
                      requires(T & target, const T& constTarget, float alpha)
{
    {
        AlphaTargetAccess<T>::Get(constTarget)
        } -> std::convertible_to<float>;
    AlphaTargetAccess<T>::Set(target, alpha);
};

} // namespace MWGameplay
