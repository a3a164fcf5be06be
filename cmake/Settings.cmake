# Settings of the build. Each has a run-time override of the same name in the environment
# (see core/AppSettings.h). The service addresses are placeholders for the real deployment.
set(NOMVARA_APP_VERSION "1.0.0" CACHE STRING "Short version text sent as version/appVersion")
set(NOMVARA_DATA_URL "https://data.nomvara.example" CACHE STRING "Fasting-data service base address")
set(NOMVARA_ACCOUNT_URL "https://account.nomvara.example" CACHE STRING "Account service base address")
set(NOMVARA_AGREEMENT_URL "https://h5.nomvara.example" CACHE STRING "Agreement-page base address")
set(NOMVARA_AGREEMENT2_URL "https://agreement.nomvara.example" CACHE STRING "Second agreement base address")
set(NOMVARA_UNIVERSAL_LINK "https://link.nomvara.example/app/" CACHE STRING "Universal-link address")
set(NOMVARA_ACCOUNT_APP_ID "304" CACHE STRING "app_id header of the account service")
set(NOMVARA_AD_APP_ID "" CACHE STRING "Advertisement application identifier")
set(NOMVARA_AD_SPLASH_SLOT "" CACHE STRING "Splash advertisement slot identifier")
set(NOMVARA_PUSH_APP_KEY "" CACHE STRING "Push client application key")
set(NOMVARA_ANALYTICS_KEY "" CACHE STRING "First analytics client key")
set(NOMVARA_ANALYTICS2_KEY "" CACHE STRING "Second analytics client key")
set(NOMVARA_ONETAP_KEY "" CACHE STRING "One-tap carrier login key")
set(NOMVARA_WECHAT_APP_ID "" CACHE STRING "WeChat application identifier")

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
