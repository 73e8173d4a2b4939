/*
 * Fills the frame's header values from the store's book mode, company or person, demo flag and
 * login session. It uses the page index after shownPage maps the caller's index.
 */
#include "core/pages/frame_view.h"

#include "core/pages/page_index.h"
#include "core/store/store.h"

namespace qj {

namespace {
constexpr Argb kCompanyTag = 0xFF4C8DE0;
constexpr Argb kPersonalTag = 0xFF7E6BD6;
} // namespace

// The dark flag is written out as true or false, so the key changes whenever the book, the page or
// the scheme changes.
QString pageKey(BookMode book, int page, bool dark) {
  return enumName(book) + QLatin1Char('-') + QString::number(page) + QLatin1Char('-') +
         (dark ? QStringLiteral("true") : QStringLiteral("false"));
}

FrameView frameView(const AppStore& store, int page) {
  FrameView v;
  v.book = store.mode;
  v.page = shownPage(store.mode, page);
  v.accountPage = v.page == kAccountPage;
  v.pageKey = pageKey(v.book, v.page, store.dark);
  const bool personal = v.book == BookMode::personal;
  if (personal) {
    v.subtitle = QStringLiteral("个人账 · ") + store.person.name;
  } else {
    // An empty company short name falls back to a fixed default text.
    v.subtitle =
        store.company.shortName.isEmpty() ? QStringLiteral("远帆科技") : store.company.shortName;
  }
  v.bookTag = personal ? QStringLiteral("个人记账报税") : QStringLiteral("企业记账报税");
  v.bookTagColor = personal ? kPersonalTag : kCompanyTag;
  v.demoTag = store.demo;
  // Without a session, the user row shows fixed local-trial texts and leaves avatarUrl empty.
  if (store.session) {
    v.userName = store.session->name;
    v.userOrg = store.session->dept.isEmpty() ? QStringLiteral("Tessary OA") : store.session->dept;
    v.avatarUrl = store.session->avatarUrl;
  } else {
    v.userName = QStringLiteral("本地体验");
    v.userOrg = QStringLiteral("演示账套");
  }
  v.dueCardPlace = v.page != kHomePage;
  return v;
}

} // namespace qj
