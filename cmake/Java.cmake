# Finds the JDK. CMake sees JNI only through JAVA_HOME, so that is derived from where javac really is.
find_program(JAVAC javac REQUIRED)
file(REAL_PATH ${JAVAC} JAVA_HOME)
cmake_path(GET JAVA_HOME PARENT_PATH JAVA_HOME)
cmake_path(GET JAVA_HOME PARENT_PATH JAVA_HOME)
find_package(JNI REQUIRED QUIET COMPONENTS JVM)
