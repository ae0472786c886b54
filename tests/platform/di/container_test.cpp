/*
 * Checks how the container builds objects from their constructors' parameters, shares them between
 * contexts and ends them. The services write to a journal, so a test can compare the order in
 * which they were built, made ready and disposed of. Further tests cover missing and double
 * bindings, circles and factories.
 */
#include "platform/di/container.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A type of its own, since the container finds what to inject by type.
struct Journal : std::vector<std::string> {};

struct IWallet {
    virtual ~IWallet() = default;
    virtual int Gems() const = 0;
};

struct Wallet final : Service, IWallet {
    Wallet(Journal& journal, int gems) : journal(journal), gems(gems) {
        journal.push_back("wallet built");
    }

    int Gems() const override {
        return gems;
    }

    void Dispose() override {
        journal.push_back("wallet disposed");
    }

    Journal& journal;
    int gems;
};

struct Ads;

struct Shop final : Service {
    // References are required, while a pointer may stay null: Ads is never bound, and the shop is
    // built all the same.
    Shop(Journal& journal, const IWallet& wallet, Ads* ads) : journal(journal), wallet(wallet), ads(ads) {}

    void Init() override {
        journal.push_back("shop ready");
    }

    void Dispose() override {
        journal.push_back("shop disposed");
    }

    Journal& journal;
    const IWallet& wallet;
    Ads* ads;
};

struct Mall {
    explicit Mall(Shop&) {}
};

TEST(Container, ASceneSharesTheRunsInstancesAndEndsItsOwn) {
    Journal journal;
    Container run("run");
    run.BindInstance(journal);
    run.Bind<Wallet>(120).As<IWallet>();
    run.CreateEager();
    // The wallet is not eager, so nothing is built until the scene's shop needs it.
    EXPECT_THAT(journal, ElementsAre());

    Handle<Shop> shop;
    {
        Container scene("scene", &run);
        scene.Bind<Shop>().Eager();
        scene.CreateEager();
        shop = scene.Resolve<Shop>();

        EXPECT_EQ(&shop->wallet, &run.Resolve<Wallet>());
        EXPECT_EQ(shop->wallet.Gems(), 120);
        EXPECT_EQ(shop->ads, nullptr);
        // A scene looks things up in the run, but the run does not see what a scene has bound.
        EXPECT_EQ(run.TryResolve<Shop>(), nullptr);
    }

    // The handle notices that the shop went with its scene. The wallet belongs to the run and is
    // not disposed of yet.
    EXPECT_FALSE(shop);
    EXPECT_THAT(journal, ElementsAre("wallet built", "shop ready", "shop disposed"));
}

TEST(Container, AServiceIsDisposedOfBeforeThoseItUses) {
    Journal journal;
    Container run("run");
    run.BindInstance(journal);
    run.Bind<Shop>().Eager();
    run.Bind<Wallet>(0).As<IWallet>();
    run.CreateEager();
    journal.clear();

    // The shop is bound first and the wallet second, yet the wallet must go last because the shop
    // uses it.
    run.Close();
    EXPECT_THAT(journal, ElementsAre("shop disposed", "wallet disposed"));
}

TEST(Container, AServiceThatIsFirstUsedWhileClosingIsClosedToo) {
    struct Till final : Service {
        explicit Till(Lazy<Wallet> wallet) : wallet(wallet) {}

        void Dispose() override {
            // This first use builds the wallet in the middle of closing, and it must still be
            // disposed of.
            wallet->Gems();
        }

        Lazy<Wallet> wallet;
    };

    Journal journal;
    Container run("run");
    run.BindInstance(journal);
    run.Bind<Wallet>(0);
    run.Bind<Till>().Eager();
    run.CreateEager();

    run.Close();
    EXPECT_THAT(journal, ElementsAre("wallet built", "wallet disposed"));
}

TEST(Container, AMissingBindingNamesTheTypeAndWhoAskedForIt) {
    Journal journal;
    Container run("run");
    run.BindInstance(journal);
    run.Bind<Shop>();

    // Mall needs Shop and Shop needs IWallet, so the message must give the whole chain and not
    // just the missing type.
    EXPECT_THAT([&] { run.Create<Mall>(); },
                ThrowsMessage<BindingError>(AllOf(HasSubstr("IWallet in the context \"run\"; asked for by"),
                                                  HasSubstr("Shop, for"), HasSubstr("Mall"))));

    // The failed attempt leaves the container usable: once the binding is added, the same request
    // succeeds.
    run.Bind<Wallet>(1).As<IWallet>();
    EXPECT_NO_THROW(run.Create<Mall>());
    EXPECT_THAT([&] { run.Bind<Shop>(); }, ThrowsMessage<BindingError>(HasSubstr("bound twice")));
}

template <class Partner>
struct Egg;

// The parameter chooses the kind of circle: Egg takes its Hen directly for AtOnce, and through
// Lazy for Later.
template <class Partner>
struct Hen {
    explicit Hen(Egg<Partner>&) {}
};

struct AtOnce {};
struct Later {};

template <>
struct Egg<AtOnce> {
    explicit Egg(Hen<AtOnce>&) {}
};

template <>
struct Egg<Later> {
    explicit Egg(Lazy<Hen<Later>> hen) : hen(hen) {}
    Lazy<Hen<Later>> hen;
};

TEST(Container, ACircleIsReportedUnlessOneLinkIsLazy) {
    Container run("run");
    run.Bind<Hen<AtOnce>>();
    run.Bind<Egg<AtOnce>>();
    run.Bind<Hen<Later>>();
    run.Bind<Egg<Later>>();

    EXPECT_THAT([&] { run.Resolve<Hen<AtOnce>>(); },
                ThrowsMessage<BindingError>(HasSubstr("is needed to build itself")));
    // The lazy link must lead to the one shared Hen, not to a second one.
    EXPECT_EQ(&*run.Resolve<Egg<Later>>().hen, &run.Resolve<Hen<Later>>());
}

TEST(Container, AFactoryIsInjectedAndMakesObjectsWithTheirCollaborators) {
    using MakeWallet = Factory<std::unique_ptr<IWallet>(int)>;
    struct Bank {
        explicit Bank(const MakeWallet& make) : make(make) {}
        const MakeWallet& make;
    };

    Journal journal;
    Container run("run");
    run.BindInstance(journal);
    // The gems come from the caller of the factory, and the journal from the container.
    run.BindFactory(MakeWallet([&](int gems) { return run.Create<Wallet>(gems); }));

    EXPECT_EQ(run.Create<Bank>()->make(7)->Gems(), 7);
    EXPECT_THAT(journal, ElementsAre("wallet built"));
}

} // namespace
} // namespace varelon
