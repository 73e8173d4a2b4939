#pragma once
// Runs a late answer (a finished write, a server's reply, a closed dialog) only while the
// object it belongs to still lives: a screen closed meanwhile hears nothing of it.
#include <QObject>
#include <QPointer>

#include <utility>

namespace qj {

namespace alive {
// The wrapper takes exactly the parameters of `fn`, so QFuture::then and std::function see
// the same signature as with `fn` itself.
template <class Member> struct Call;
template <class C, class R, class... A> struct Call<R (C::*)(A...) const> {
  template <class F> static auto wrap(QPointer<QObject> guard, F fn) {
    return [guard, fn = std::move(fn)](A... args) {
      if (guard) {
        fn(std::forward<A>(args)...);
      }
    };
  }
};
template <class C, class R, class... A> struct Call<R (C::*)(A...)> {
  template <class F> static auto wrap(QPointer<QObject> guard, F fn) {
    return [guard, fn = std::move(fn)](A... args) mutable {
      if (guard) {
        fn(std::forward<A>(args)...);
      }
    };
  }
};
} // namespace alive

// `fn` may use `owner` freely: it is not called once `owner` is gone.
template <class F> auto whileAlive(QObject* owner, F fn) {
  return alive::Call<decltype(&F::operator())>::wrap(QPointer<QObject>(owner), std::move(fn));
}

} // namespace qj
