// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// SPDX 3.0.1's SHACL model as a validator of documents: each document's
// JSON-LD turned into RDF with the published context (read from the shared
// data, never fetched), then validated against the model's shapes, with the
// model's classes, their hierarchy and its vocabularies' values beside the
// data (SHACL reads rdf:type and rdfs:subClassOf from the data graph; an
// owl:Class is also an rdfs:Class, for SHACL's implicit class targets).
import { readFileSync } from 'node:fs';
import jsonld from 'jsonld';
import N3 from 'n3';
import SHACLValidator from 'rdf-validate-shacl';

const RDF_TYPE = 'http://www.w3.org/1999/02/22-rdf-syntax-ns#type';
const OWL_CLASS = 'http://www.w3.org/2002/07/owl#Class';
const RDFS_CLASS = 'http://www.w3.org/2000/01/rdf-schema#Class';
const SUBCLASS = 'http://www.w3.org/2000/01/rdf-schema#subClassOf';
const MODEL = 'https://spdx.org/rdf/3.0.1/';
const { namedNode, quad } = N3.DataFactory;

// validator(MODEL, CONTEXT): an async function of a document (parsed JSON)
// that returns the SHACL results that are violations, as lines of text.
export function shaclValidator(modelPath, contextPath) {
  const model = new N3.Parser({ format: 'text/turtle' }).parse(readFileSync(modelPath, 'utf8'));
  const shapes = new N3.Store(model);
  for (const q of model)
    if (q.predicate.value === RDF_TYPE && q.object.value === OWL_CLASS)
      shapes.addQuad(quad(q.subject, namedNode(RDF_TYPE), namedNode(RDFS_CLASS)));
  // The classes, their hierarchy and the named individuals' classes (the
  // values of the model's vocabularies, "library" and the like).
  const hierarchy = [...shapes.match(null, null, null)].filter(
    (q) => q.predicate.value === SUBCLASS || q.predicate.value === RDF_TYPE,
  );
  const context = JSON.parse(readFileSync(contextPath, 'utf8'));
  const documentLoader = async (url) => {
    if (url !== 'https://spdx.org/rdf/3.0.1/spdx-context.jsonld') throw new Error(`no document ${url} offline`);
    return { contextUrl: null, documentUrl: url, document: context };
  };
  const validator = new SHACLValidator(shapes);
  return async (document) => {
    const nquads = await jsonld.toRDF(document, { format: 'application/n-quads', documentLoader, safe: true });
    const data = new N3.Store(new N3.Parser({ format: 'application/n-quads' }).parse(nquads));
    data.addQuads(hierarchy);
    const report = await validator.validate(data);
    // The model's own individuals (NoneElement and the like) are no part of the document.
    return report.results
      .filter((r) => r.severity?.value?.endsWith('#Violation') && !r.focusNode?.value?.startsWith(MODEL))
      .map((r) => `${r.focusNode?.value} ${r.path?.value ?? ''}: ${r.message.map((m) => m.value).join('; ')}`);
  };
}
