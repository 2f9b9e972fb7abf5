vandrel_library(engine src/engine)
