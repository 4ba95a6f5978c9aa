/*
 * Turns calls on Java handles into JNI calls by looking members up through reflection at run time.
 * Arguments become `jvalue`s tagged with their primitive type, `FindMethod` picks a public method
 * by name, staticness and those tags, and its result type selects the JNI call whose result is
 * turned back into a `JavaValue`. Local references live in nested `JniFrame`s, so whatever has to
 * outlast a call is copied out or held by a `JavaObject` as a global reference. Constructing a
 * `JavaClass` starts the machine, which has to happen before a frame can be made.
 */
#include "runtime/java/java.h"

#include <utility>

#include "runtime/java/java_vm.h"
#include "runtime/java/jni_frame.h"

namespace runtime {
namespace {

struct Argument {
    // A union without a tag of its own: `primitive` tells which member is set.
    jvalue value;
    /// The name of its primitive type; null for a reference.
    const char* primitive = nullptr;
};

struct Method {
    jmethodID id;
    std::string resultType;
};

// References are made in the caller's frame, which therefore has to stay open until the Java call
// has returned.
Argument ToArgument(JniFrame& frame, const JavaValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return {{.z = *flag}, "boolean"};
    if (const auto* whole = std::get_if<int>(&value)) return {{.i = *whole}, "int"};
    if (const auto* real = std::get_if<float>(&value)) return {{.f = *real}, "float"};
    if (const auto* text = std::get_if<std::string>(&value)) return {{.l = frame.NewText(*text)}};
    if (const auto* array = std::get_if<JavaBytes>(&value)) return {{.l = frame.NewBytes(array->bytes)}};
    const auto* object = std::get_if<JavaObject>(&value);
    return {{.l = object ? object->get() : nullptr}};
}

// Text and bytes are copied out, while other objects get a global reference, so the result
// outlives the frame. A boxed number such as an `Integer` stays an object.
JavaValue FromReference(JniFrame& frame, jobject object) {
    if (!object) return nullptr;
    if (frame->IsInstanceOf(object, frame.FindClass("java.lang.String"))) return frame.ReadText(object);
    if (frame->IsInstanceOf(object, frame.FindClass("[B")))
        return JavaBytes{frame.ReadBytes(static_cast<jbyteArray>(object))};
    return JavaObject(object);
}

bool IsPrimitive(JniFrame& frame, jobject type) {
    return frame.Checked(frame->CallBooleanMethod(type, frame.MethodOf(type, "isPrimitive", "()Z")));
}

bool IsStatic(JniFrame& frame, jobject member) {
    constexpr jint staticModifier = 8;
    // A `public static` member has the modifiers 1 + 8 = 9, and 9 & 8 is not zero; for a plain
    // `public` one, 1 & 8 is 0.
    return frame.Checked(frame->CallIntMethod(member, frame.MethodOf(member, "getModifiers", "()I"))) & staticModifier;
}

/// The name of the member's type when that is a primitive one, and "" for every reference.
std::string PrimitiveTypeOf(JniFrame& frame, jobject member, const char* getter) {
    const jobject type = frame.CallObject(member, getter, "()Ljava/lang/Class;");
    return IsPrimitive(frame, type) ? frame.CallText(type, "getName") : "";
}

// Primitives have to match exactly: an `int` argument fits neither a `long` nor a `float`
// parameter. A reference fits a parameter when it is an instance of the declared type.
bool Takes(jobject method, const std::vector<Argument>& arguments) {
    JniFrame frame;
    const auto types = static_cast<jobjectArray>(frame.CallObject(method, "getParameterTypes", "()[Ljava/lang/Class;"));
    if (std::cmp_not_equal(frame->GetArrayLength(types), arguments.size())) return false;
    for (jsize position = 0; const Argument& argument : arguments) {
        JniFrame inner;
        const auto type = static_cast<jclass>(inner.Checked(inner->GetObjectArrayElement(types, position++)));
        // JNI counts null as an instance of every class, so without the `IsPrimitive` test a null
        // would fit an `int` parameter.
        const bool fits = argument.primitive ? inner.CallText(type, "getName") == argument.primitive
                                             : !IsPrimitive(inner, type) && inner->IsInstanceOf(argument.value.l, type);
        if (!fits) return false;
    }
    return true;
}

/// By reflection, since a signature would have to name the very class that each parameter is declared as.
Method FindMethod(jclass type, bool isStatic, const std::string& name, const std::vector<Argument>& arguments) {
    JniFrame frame;
    const auto all = static_cast<jobjectArray>(frame.CallObject(type, "getMethods", "()[Ljava/lang/reflect/Method;"));
    for (jsize index = 0; index < frame->GetArrayLength(all); ++index) {
        // A frame for each method, since a class may have far more of them than one frame reserves
        // room for.
        JniFrame inner;
        const jobject method = inner.Checked(inner->GetObjectArrayElement(all, index));
        if (inner.CallText(method, "getName") != name) continue;
        if (IsStatic(inner, method) != isStatic || !Takes(method, arguments)) continue;
        // A method ID is no local reference, so it stays valid after both frames are gone.
        return {inner.Checked(inner->FromReflectedMethod(method)), PrimitiveTypeOf(inner, method, "getReturnType")};
    }
    throw JavaError(frame.CallText(type, "getName") + " has no method '" + name + "' for these arguments", "");
}

/// A static call when there is no instance.
JavaValue CallMethod(jclass type, jobject instance, const std::string& name, const std::vector<JavaValue>& values) {
    JniFrame frame;
    std::vector<Argument> arguments;
    std::vector<jvalue> raw;
    for (const JavaValue& value : values) raw.push_back(arguments.emplace_back(ToArgument(frame, value)).value);
    const Method method = FindMethod(type, !instance, name, arguments);

    JNIEnv& env = *JavaVm::env();
    const auto call = [&](auto onInstance, auto onClass) {
        return instance ? (env.*onInstance)(instance, method.id, raw.data())
                        : (env.*onClass)(type, method.id, raw.data());
    };
    const std::string& result = method.resultType;
    if (result.empty())
        return FromReference(frame, frame.Checked(call(&JNIEnv::CallObjectMethodA, &JNIEnv::CallStaticObjectMethodA)));
    if (result == "boolean")
        return frame.Checked(call(&JNIEnv::CallBooleanMethodA, &JNIEnv::CallStaticBooleanMethodA)) != JNI_FALSE;
    if (result == "int") return frame.Checked(call(&JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA));
    if (result == "float") return frame.Checked(call(&JNIEnv::CallFloatMethodA, &JNIEnv::CallStaticFloatMethodA));
    // Refused before the call: a method that gives a `long`, say, is not run at all.
    if (result != "void") throw JavaError("the Java method '" + name + "' gives a " + result, "");
    call(&JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
    frame.Check();
    return nullptr;
}

void Release(jobject reference) {
    // The last copy of a handle may go after the shutdown, when `env` gives null; the reference
    // then ends with the process.
    if (JNIEnv* env = JavaVm::env()) env->DeleteGlobalRef(reference);
}

}  // namespace

JavaObject::JavaObject(jobject object) {
    if (object) reference_.reset(JniFrame()->NewGlobalRef(object), Release);
}

JavaValue JavaObject::Invoke(const std::string& method, const std::vector<JavaValue>& arguments) const {
    if (!reference_) throw JavaError("the Java method '" + method + "' was called on null", "");
    const JniFrame frame;
    return CallMethod(frame->GetObjectClass(get()), get(), method, arguments);
}

JavaClass::JavaClass(const std::string& name) {
    const std::string missing = "the Java class '" + name + "' cannot be loaded";
    if (const std::string& reason = JavaVm::Start(); !reason.empty()) throw JavaError(missing, reason);
    try {
        // The temporary frame lives to the end of this statement, so the local reference is still
        // valid when `JavaObject` makes a global one of it.
        class_ = JavaObject(JniFrame().FindClass(name));
    } catch (const JavaError& error) {
        throw JavaError(missing, error.stackTrace());
    }
}

JavaObject JavaClass::New() const { return JavaObject(JniFrame().New(static_cast<jclass>(class_.get()), "()V")); }

JavaValue JavaClass::Invoke(const std::string& method, const std::vector<JavaValue>& arguments) const {
    return CallMethod(static_cast<jclass>(class_.get()), nullptr, method, arguments);
}

JavaValue JavaClass::ReadField(const std::string& field) const {
    JniFrame frame;
    const auto type = static_cast<jclass>(class_.get());
    const jobject member =
        frame.CallObject(type, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;", frame.NewText(field));
    // The static getters below must not be given the ID of an instance field.
    if (!IsStatic(frame, member)) throw JavaError("the Java field '" + field + "' is not static", "");

    const jfieldID id = frame.Checked(frame->FromReflectedField(member));
    const std::string primitive = PrimitiveTypeOf(frame, member, "getType");
    if (primitive.empty()) return FromReference(frame, frame->GetStaticObjectField(type, id));
    if (primitive == "boolean") return frame->GetStaticBooleanField(type, id) != JNI_FALSE;
    if (primitive == "int") return frame->GetStaticIntField(type, id);
    if (primitive == "float") return frame->GetStaticFloatField(type, id);
    throw JavaError("the Java field '" + field + "' is a " + primitive, "");
}

// Empty while the field is null; it throws when the Java layer cannot be started.
JavaObject CurrentActivity() { return JavaClass(JavaVm::playerClass).GetStatic<JavaObject>("currentActivity"); }

}  // namespace runtime
